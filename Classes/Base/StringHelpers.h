// Text helpers used all over the client: trimming, cutting, filling text
// templates, splitting, the percentage encoding of attribute values and the
// numbering of picture ids. All are stateless and safe from any thread; none
// reports errors (a failure gives an empty text or false).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Only the space character counts as white space.
void trim_left(std::string& text);
void trim_left_right(std::string& text);
// The text with its markup tags ("<" to the first ">") removed, repeatedly;
// unchanged when the first ">" does not come after the first "<".
std::string trim_remove_xml(const std::string& text);
// The leading part up to the first space, ":" or GBK full-width colon; the
// whole text when there is none or it stands at the start.
std::string trim_left_main(const std::string& text);

// A copy of the text with the first occurrence of `marker` replaced by
// `value`; without the marker the text comes back unchanged.
std::string replaceStr(const std::string& text, const std::string& marker,
                       const std::string& value);
// In place, every `from` becomes `to`, scanning on after each `to`; nothing
// happens when any of the three is empty.
void replace_str(std::string& text, const std::string& from, const std::string& to);
// Cuts the text at every separator: empty fields between separators and
// before a leading one are kept; an empty last field is not. An empty
// separator gives the whole text as one field.
void SplitString(const std::string& text, std::vector<std::string>& out,
                 const std::string& separator);

// Attribute values from -100000 to 100000 are plain numbers; beyond that
// they are percentages in hundredths, offset by 100000 (or -100000).
bool IsValuePct(int value);
// The whole percentage of a percentage value, truncated toward zero.
int ValuePctTrans(int value);
// "%d" of first, or "%d-%d" of both when second is not negative; as
// percentages ("%d%%") when first is a percentage value.
void GetNumString(std::string& out, int first, int second);

// For a relative path from outside (a script's module name, a resource
// folder): true when it does not start with a separator and none of its
// parts, cut at any of the separators, is "..".
bool staysBelow(std::string_view path, std::string_view separators);
// For a name from outside that becomes one file name in a path (a script
// named by the server, a window's script): true when it holds no "/" nor
// "\\" and no "..". The empty name passes.
bool isPlainName(std::string_view name);

// The number the text's leading decimal digits form (picture and animation
// names): 0 when it starts with no digit or the digits overflow 64 bits.
int64_t leadingDecimal(std::string_view text);
// A resource path without its picture extension (".png" or ".pvr.ccz"),
// the form in which the packages name their pictures; others unchanged.
std::string pictureNameOf(const std::string& path);
// The picture id `offset` places after `id` (ids are decimal 64-bit numbers).
std::string getZPKImageName(const std::string& id, int offset);
// The head picture of a role type; the same for every type.
std::string GetHeadFilePath(int roleType);
