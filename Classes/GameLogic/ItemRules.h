// Item helpers over the item prototypes, the local player and the text
// table: whether an item is equipment, whether the local player's class and
// sex allow it, quality names and enhancement bonuses. Main thread only
// (they read the text table).
#pragma once

#include <string>

// True when the item type's prototype has the kind equipment.
bool isBeEquipItem(unsigned typeId);
// Whether the local player's class and sex allow the item type.
bool EnableClassItem(unsigned typeId);
// The name of an item quality from -1 (none) to 5; empty for any other.
std::string converQualityToString(int quality);
// The bonus of an enhancement level: value times the increase of row
// level - 1, in thousandths, truncated; 0 for level 0 or beyond the table.
int getConsolidateAtt(int value, int level);
