// Reading package lists and their page files. Numbers must be whole fields
// and fit their width; anything else is an error naming the line.
#include "packbuilder/PackList.h"

#include <png.h>

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace packbuilder {

namespace {

// Any run of white space separates fields, so tabs and a trailing carriage return do no harm, but
// a file name cannot contain a space. A blank line gives no fields.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> fields;
  std::string field;
  while (in >> field) fields.push_back(field);
  return fields;
}

// The type of `value` sets the range: "256" fails for the uint8_t page index and "40000" for an
// int16_t. "12x" fails because parsing stops before the end, though `value` may already be 12, so
// it must not be used after false.
template <class T>
bool number(const std::string& text, T& value) {
  auto end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end;
}

bool numberFloat(const std::string& text, float& value) {
  std::istringstream in(text);
  in >> value;
  // The stream's state is tested first, then that nothing is left over: "1.5" passes and "1.5x"
  // does not.
  return in && in.peek() == std::char_traits<char>::eof();
}

// A lone "-" stands for an empty list, since a field cannot itself be empty. "0,1,2" gives three
// values, while "0,,2" fails on its empty item.
bool numberList(const std::string& text, std::vector<int16_t>& values) {
  values.clear();
  if (text == "-") return true;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    int16_t v;
    if (!number(item, v)) return false;
    values.push_back(v);
  }
  return !values.empty();
}

// An empty file counts as read. For a page it is refused later, when the builder compares the byte
// count with the page size.
bool readBytes(const std::string& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The slash is kept so a file name can be appended directly: "maps/list.txt" gives "maps/", and a
// bare "list.txt" gives an empty prefix.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Fills the package one record at a time. A frame goes to the last page read and a polygon to the
// last frame of that page, so the order of lines carries meaning. The package is held by reference
// and must outlive the reader.
class ListReader {
 public:
  ListReader(const std::string& folder, Package& package) : m_folder(folder), m_package(package) {}

  bool sawPackage() const { return m_sawPackage; }

  bool line(const std::vector<std::string>& f, std::string& error) {
    // Needs at least one field; readPackList skips blank lines before calling.
    const std::string& kind = f[0];
    if (kind == "package") return packageLine(f, error);
    if (kind == "page") return pageLine(f, error);
    if (kind == "frame") return frameLine(f, error);
    if (kind == "polygon") return polygonLine(f, error);
    error = "unknown record \"" + kind + "\"";
    return false;
  }

 private:
  bool packageLine(const std::vector<std::string>& f, std::string& error) {
    m_sawPackage = true;
    if (f.size() == 3 && number(f[1], m_package.key) && number(f[2], m_package.folder)) return true;
    error = "expected: package KEY FOLDER";
    return false;
  }

  bool pageLine(const std::vector<std::string>& f, std::string& error) {
    Page page;
    bool etc2 = f.size() > 2 && (f[2] == "etc2-rgb" || f[2] == "etc2-rgba");
    // The field count is tested first, which makes the later f[3] and f[4] valid to read. ETC2
    // pages need 7 fields because their raw blocks carry no size; a PNG brings its own, so 5 are
    // enough.
    bool shape = f.size() == (etc2 ? 7u : 5u) && number(f[1], page.idx) &&
                 (f[3] == "ccz" || f[3] == "cczp") &&
                 (etc2 || f[2] == "rgba8888" || f[2] == "rgb565");
    if (!shape || (etc2 && !(number(f[5], page.width) && number(f[6], page.height)))) {
      error = "expected: page IDX FORMAT ccz|cczp FILE [WIDTH HEIGHT]";
      return false;
    }
    page.container = f[3] == "cczp" ? Container::CCZp : Container::CCZ;
    std::string file = m_folder + f[4];
    if (etc2) {
      page.format = f[2] == "etc2-rgb" ? PageFormat::ETC2_RGB : PageFormat::ETC2_RGBA;
      if (!readBytes(file, page.pixels)) {
        error = "cannot read " + file;
        return false;
      }
    } else {
      page.format = f[2] == "rgb565" ? PageFormat::RGB565 : PageFormat::RGBA8888;
      if (!readPng(file, page, error)) return false;
    }
    // The page is added only after its file was read, so a failed line leaves no half-made page
    // behind.
    m_package.pages.push_back(std::move(page));
    return true;
  }

  bool frameLine(const std::vector<std::string>& f, std::string& error) {
    Frame frame;
    // The test for a page must come before pages.back() is used below, which is undefined on an
    // empty list.
    bool ok = f.size() == 10 && !m_package.pages.empty() && number(f[1], frame.name) &&
              number(f[2], frame.x) && number(f[3], frame.y) && number(f[4], frame.width) &&
              number(f[5], frame.height) && numberFloat(f[6], frame.offsetX) &&
              numberFloat(f[7], frame.offsetY) && number(f[8], frame.sourceWidth) &&
              number(f[9], frame.sourceHeight);
    if (!ok) {
      error = "expected, after a page: frame NAME X Y W H OFFSETX OFFSETY SOURCEW SOURCEH";
      return false;
    }
    m_package.pages.back().frames.push_back(frame);
    return true;
  }

  bool polygonLine(const std::vector<std::string>& f, std::string& error) {
    bool ok = f.size() == 4 && !m_package.pages.empty() && !m_package.pages.back().frames.empty();
    if (ok) {
      // The lists are written straight into the frame, and numberList clears them first, so a
      // second polygon line for a frame replaces the first.
      Polygon& polygon = m_package.pages.back().frames.back().polygon;
      ok = numberList(f[1], polygon.triangles) && numberList(f[2], polygon.vertices) &&
           numberList(f[3], polygon.verticesUV);
    }
    if (!ok) error = "expected, after a frame: polygon TRIANGLES VERTICES UVS";
    return ok;
  }

  std::string m_folder;
  Package& m_package;
  bool m_sawPackage = false;
};

}  // namespace

bool readPng(const std::string& path, Page& page, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    return false;
  }
  // Asking for RGBA makes libpng convert any kind of PNG to 4 bytes a pixel. It must be set before
  // PNG_IMAGE_SIZE, which depends on it: a 3 by 2 picture needs 24 bytes.
  image.format = PNG_FORMAT_RGBA;
  page.width = image.width;
  page.height = image.height;
  page.pixels.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, page.pixels.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool readPackList(const std::string& path, Package& package, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  package = Package();
  ListReader reader(folderOf(path), package);
  std::string text;
  // Blank and comment lines are counted too, so the number in an error is the line's real position
  // in the list.
  for (int number = 1; std::getline(in, text); ++number) {
    std::vector<std::string> fields = fieldsOf(text);
    // '#' marks a comment only at the start of the first field; later in a line it is ordinary
    // field text.
    if (fields.empty() || fields[0][0] == '#') continue;
    if (!reader.line(fields, error)) {
      error.insert(0, path + ":" + std::to_string(number) + ": ");
      return false;
    }
  }
  // Without it the package would be numbered 0 and keyed 0 by default.
  if (!reader.sawPackage()) {
    error = path + ": no \"package KEY FOLDER\" line";
    return false;
  }
  return true;
}

}  // namespace packbuilder
