// The map source of the data builder: a manifest, one CSV table (as
// CsvTable.h reads it, typically "mapid" with the plain columns of the
// table), whose rows get their blob columns from the files of a folder
// beside the manifest named after the row's mapid (only when the mapid is
// a plain name; another mapid gets the manifest's columns alone). In that
// folder:
//
//   grid.txt       the tile grid, one line per row, the first line the top
//                  row (the highest y), one character per tile: '.' free,
//                  '#' blocked, or a digit 0-7 of flag bits (1 blocked,
//                  2 alpha, 4 blocks flying). It gives the columns
//                  sme_Block, sme_Alpha and sme_Flying (the tiles of each
//                  flag, ascending by x + y * width) and SceneWidth and
//                  SceneHeight, where the manifest leaves them empty or
//                  has no such columns.
//   NAME.plist     plist text (checked to parse) for column NAME.
//   NAME.csv       records for column NAME, laid out by the header:
//                  "x,y" tiles (8 bytes each), "x1,y1,x2,y2,id" sound
//                  areas (20 bytes), "llname,x,y" effect positions (16
//                  bytes); little-endian.
//   NAME.raw       the bytes of column NAME exactly as given, unzipped:
//                  the damaged cases.
//
// Plist and record columns are zipped into the game's blob form (a u32
// unpacked length, then a zlib stream). A column file wins over the grid's
// column of the same name; two files for one column, or any other file,
// are errors.
#pragma once

#include <string>

#include "databuilder/CsvTable.h"

namespace databuilder {

// False with `error` naming the manifest, row or file that is bad.
bool readMapSource(const std::string& manifestPath, TableRows& table, std::string& error);

}  // namespace databuilder
