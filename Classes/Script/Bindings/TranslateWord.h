// What a player typed into an edit box, made into the text that is sent:
// each bracketed token the box remembers ("[Sword]") becomes the markup
// it stands for, and every other "[", "]", "<" and ">" becomes "*" so that
// typed text cannot open markup. A box without entries leaves the text as
// typed. Main thread only (the entries are the script host's).
#pragma once

#include <string>

class ZrEditBox;

void TranslateWord(std::string& text, ZrEditBox* box);
