// The registration functions of the binding families besides the screen
// globals of DefineLuaUI.h, one source each, called by CppLua::RegisterLua
// in this order.
#pragma once

void RegisterLuaTools();             // CppToLuaTools.cpp
void RegisterLuaRechargePay();       // CppToLuaPay.cpp
void RegistLuaOtherUI();             // DefineLuaOtherUI.cpp
void RegistLuaData();                // DefineLuaData.cpp
void RegistLuaDBData();              // CppToLuaDB.cpp
void RegistLuaTeamData();            // CppToLuaTeam.cpp
void RegistLuaSkillData();           // CppToLuaSkillData.cpp
void RegisterLuaSocialData();        // CppToLuaSocial.cpp
void RegisterLuaGuild();             // CppToLuaGuild.cpp
void RegisterLuaNet();               // CppToLuaNet.cpp
void RegisterLuaStallAndExchange();  // CppToLuaStall.cpp
void RegisterLuaAutoGame();          // CppToLuaAutoGame.cpp
void RegisterLuaEmail();             // CppToLuaEmail.cpp
void RegisterLuaConsign();           // CppToLuaConsign.cpp
void RegisterLuaChat();              // CppToLuaChat.cpp
void RegisterLuaHangUp();            // CppToLuaHangUp.cpp
void RegisterLuaSettings();          // CppToLuaSettings.cpp
