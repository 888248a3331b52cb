#include "Tools/ZipTool.h"

#include "Base/NeighbourCalls.h"

bool ZipTool::decompress(const std::string& zipPath) {
  noteNeighbourCall("ZipTool::decompress " + zipPath);
  return true;
}
