// The plain source of one package: a text list, one record per line,
// fields separated by spaces, '#' starting a comment line.
//
//   package KEY FOLDER
//   page IDX rgba8888|rgb565 ccz|cczp FILE.png
//   page IDX etc2-rgb|etc2-rgba ccz|cczp FILE WIDTH HEIGHT
//   frame NAME X Y WIDTH HEIGHT OFFSETX OFFSETY SOURCEWIDTH SOURCEHEIGHT
//   polygon TRIANGLES VERTICES UVS
//
// A frame belongs to the page above it, a polygon to the frame above it;
// its three lists are comma-separated numbers, "-" for an empty one. Files
// are relative to the list's folder: a PNG page is read with libpng, an
// ETC2 page is the raw blocks.
#pragma once

#include <string>

#include "packbuilder/PackBuilder.h"

namespace packbuilder {

// False with `error` naming the line when the list or a page file is bad.
bool readPackList(const std::string& path, Package& package, std::string& error);

// A PNG file as RGBA 8888 pixels, top row first.
bool readPng(const std::string& path, Page& page, std::string& error);

}  // namespace packbuilder
