// The item records, as far as the roles read them so far: an item
// prototype's attack and hit sounds. The other columns are not read yet.
#pragma once

struct ItemTypeData {
  int attackSound = 0;
  int hitSound = 0;
};
