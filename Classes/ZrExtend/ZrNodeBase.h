// The node kinds of the widget library. Every scene node carries one (the
// engine's node keeps it, default NT_Node) and each widget's constructor
// sets its own, so that code holding a plain node pointer, such as a script
// binding given a handle or a window routing a click, can tell what the
// node is before treating it as a given widget. The kinds marked "never"
// are not assigned by anything.
#pragma once

enum ENodeType : unsigned char {
  NT_Null = 0,  // never
  NT_Node = 1,  // every node that sets nothing else
  NT_Layer = 2,
  NT_Image = 3,
  NT_9Sprite = 4,
  NT_Text = 5,
  NT_Edit = 6,
  NT_NorBtn = 7,
  NT_CheckBtn = 8,
  NT_Page = 9,
  NT_Progress = 10,
  NT_Slider = 11,
  NT_List = 12,
  NT_ListItem = 13,
  NT_ComboList = 14,  // never
  NT_GameMap = 15,
  NT_MultiText = 16,
  NT_TouchText = 17,
  NT_Tree = 18,  // never
  NT_TreeMenu = 19,
  NT_PicNumber = 20,
  NT_ItemNode = 21,
  NT_Menu = 22,
  NT_ZrSkillSetNode = 23,
  NT_MsgBoard_H = 24,
  NT_MsgBoard_V = 25,
  NT_ExBtn = 26,
  NT_Clipping = 27,
  NT_Turntable = 28,
  NT_BigMapBase = 29,
  NT_ZrBigMap = 30,
  NT_MessageBox = 31,
  NT_TableView = 32,
  NT_TableViewCell = 33,
};
