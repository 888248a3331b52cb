// The screenshot: the running scene rendered at the window size into the
// camera folder, the toast before the save, then in a later frame the
// gallery call and the callback; refused names and failed saves. What the
// picture shows is the render texture's own business.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Utils/UIHelper.h"
#include "Utils/UitlsNatives.h"
#include "platform/android/JavaSide.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "support/TextureMaker.h"

using android::JavaCall;
using android::JavaSide;
using namespace engine;

namespace {

// Points the camera path at a temporary folder and clears the recorded Java calls around each
// test, because both are shared by the whole process. Tests read the toast and gallery calls back
// from that record.
class ScreenCapture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    JavaSide::instance().reset();
    utility_handler::setCameraPath(camera.path().c_str());
  }
  void TearDown() override {
    // Undone before the base class is torn down, so the next test does not find a path to a
    // removed folder.
    utility_handler::setCameraPath("");
    JavaSide::instance().reset();
    EngineTest::TearDown();
  }
  static std::vector<JavaCall> toasts() { return JavaSide::instance().calls("ToastMessage"); }
  static std::vector<JavaCall> gallery() { return JavaSide::instance().calls("saveImage"); }

  TempFolder camera{"camera"};
};

struct Picture {
  Image::Format format = Image::Format::UNKNOWN;
  int width = 0;
  int height = 0;
};

// When the bytes cannot be decoded the defaults stay, UNKNOWN and 0 by 0, and the caller's checks
// fail on them. The image is reference counted, hence release instead of delete.
Picture decoded(const std::string& path) {
  const std::string bytes = readFile(path);
  Picture picture;
  auto* image = new Image;
  if (image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
    picture = {image->getFileType(), image->getWidth(), image->getHeight()};
  image->release();
  return picture;
}

TEST_F(ScreenCapture, AJpegOfTheWindowGoesToTheCameraFolderAndToTheGalleryInALaterFrame) {
  struct Case {
    const char* name;
    bool withCallback;
  };
  // Any ending but ".png" is saved as JPEG.
  const Case cases[] = {{"shot.jpg", true}, {"shot", true}, {"shot.bmp", true}, {"q.jpg", false}};
  for (const Case& c : cases) {
    JavaSide::instance().clearCalls();
    // Folder and name are joined without a separator, here as in the expected toast, so the camera
    // path has to end with one.
    const std::string path = camera.path() + c.name;
    int calls = 0;
    size_t galleryAtCallback = 0;
    std::function<void()> callback;
    if (c.withCallback)
      callback = [&] {
        ++calls;
        // Notes how many gallery calls exist at the moment of the callback, which shows the order
        // of the two.
        galleryAtCallback = gallery().size();
      };
    screenCapture(c.name, callback);

    ASSERT_EQ(toasts().size(), 1u) << c.name;
    EXPECT_EQ(toasts()[0].args, std::vector<std::string>{"截图保存在[" + path + "]"});
    // Right after the call there is the toast and nothing else: no gallery call, no callback, no
    // bytes in the file.
    EXPECT_TRUE(gallery().empty());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(readFile(path).empty());

    // One frame completes the save, and its follow-up calls come in that same frame.
    tick(0);
    Picture picture = decoded(path);
    EXPECT_EQ(picture.format, Image::Format::JPG) << c.name;
    EXPECT_EQ(picture.width, 960);
    EXPECT_EQ(picture.height, 640);
    ASSERT_EQ(gallery().size(), 1u) << c.name;
    // The gallery gets the full path and then the bare name, as it was passed in.
    EXPECT_EQ(gallery()[0].args, (std::vector<std::string>{path, c.name}));
    EXPECT_TRUE(gallery()[0].isStatic);
    EXPECT_EQ(calls, c.withCallback ? 1 : 0);
    if (c.withCallback) {
      EXPECT_EQ(galleryAtCallback, 1u) << "the gallery hears first";
    }
    // A further frame must not repeat the gallery call or the callback.
    tick(0);
    EXPECT_EQ(gallery().size(), 1u);
    EXPECT_EQ(calls, c.withCallback ? 1 : 0);
  }
}

TEST_F(ScreenCapture, TheRunningSceneIsRenderedIntoThePictureAtTheCall) {
  Texture2D* texture = makeTexture(8, 8);
  Sprite* sprite = Sprite::createWithTexture(texture);
  scene()->addChild(sprite);
  tick(0);
  screenCapture("scene.jpg", nullptr);
  bool intoTarget = false;
  // The commands are read with no frame run after the capture, so the drawing must have happened
  // during the call. A target that is not null marks drawing into a texture; the sprite's ordinary
  // drawing to the window does not count.
  for (const RenderCommand& command : director()->getRenderer()->getCommands())
    intoTarget |= command.node == sprite && command.target != nullptr;
  EXPECT_TRUE(intoTarget);
  // Gives up the test's own reference to the texture.
  texture->release();
}

// Until PNG is written, a PNG save is refused at once and nothing follows;
// once it is, the picture is a PNG of the window.
TEST_F(ScreenCapture, ANameEndingInPngAsksForAPng) {
  // The ending is compared without regard to case.
  for (const char* name : {"shot.png", "SHOT.PNG"}) {
    JavaSide::instance().clearCalls();
    int calls = 0;
    screenCapture(name, [&] { ++calls; });
    EXPECT_EQ(toasts().size(), 1u) << name;
    tick(0);
    const std::string path = camera.path() + name;
    // The file itself decides which outcome is expected: with no bytes there must be no gallery
    // call and no callback, otherwise one of each.
    const bool saved = !readFile(path).empty();
    EXPECT_EQ(gallery().size(), saved ? 1u : 0u) << name;
    EXPECT_EQ(calls, saved ? 1 : 0);
    if (!saved) continue;
    Picture picture = decoded(path);
    EXPECT_EQ(picture.format, Image::Format::PNG) << name;
    EXPECT_EQ(picture.width, 960);
    EXPECT_EQ(picture.height, 640);
  }
}

TEST_F(ScreenCapture, ANameThatIsNotAPlainFileNameIsRefusedBeforeTheToast) {
  // Both kinds of slash are refused, and so is "..", which holds none.
  for (const char* name : {"../shot.jpg", "sub/shot.jpg", "sub\\shot.jpg", "..", "/tmp/shot.jpg"}) {
    android::LogCapture log;
    int calls = 0;
    screenCapture(name, [&] { ++calls; });
    // A frame is run so that a save merely put off would show up.
    tick(0);
    EXPECT_EQ(log.count("screenCapture"), 1u) << name;
    // Looks at Java calls of any name, so it covers the toast as well as the gallery.
    EXPECT_TRUE(JavaSide::instance().calls().empty()) << name;
    EXPECT_EQ(calls, 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(camera.path()));
}

// The toast tells the path before the save has run, whatever comes of it.
TEST_F(ScreenCapture, AFailedSaveStillShowsTheToastButReachesNeitherTheGalleryNorTheCallback) {
  // This folder is never created, so the picture cannot be written there.
  const std::string missing = camera.path() + "gone/";
  utility_handler::setCameraPath(missing.c_str());
  int calls = 0;
  android::LogCapture log;
  screenCapture("shot.jpg", [&] { ++calls; });
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_EQ(toasts()[0].args, std::vector<std::string>{"截图保存在[" + missing + "shot.jpg]"});
  tick(0);
  EXPECT_TRUE(gallery().empty());
  EXPECT_EQ(calls, 0);
  // The failure is logged with the file's name, the one sign of it after the toast.
  EXPECT_TRUE(log.contains("shot.jpg"));
}

}  // namespace
