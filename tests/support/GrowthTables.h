// The growth manager's tables as the data builder writes them, for the
// tests, the fuzz target and the benchmark: the growth tables of two
// classes (the taoist has no QiHun or strengthening rows), the treasure
// rows, the common error texts, the script texts and the texts the
// results and numerals show ("t" and the id, the numerals' words); and
// the names of the messages the growth manager binds.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "BuildSettings.h"
#include "databuilder/DataBuilder.h"

namespace testgrowth {

// Warriors' level 3 has two rows: the last one read wins. Taoists have
// none. Level 1 carries a pair of type 0 and one of type -1.
const char* const kQiHun =
    "level:INTEGER,vocation:INTEGER,stone_cost:INTEGER,xinfa_level:INTEGER,chr_level:INTEGER,"
    "AttriType_0:INTEGER,AttriValue_0:INTEGER,AttriType_1:INTEGER,AttriValue_1:INTEGER,"
    "AttriType_2:INTEGER,AttriValue_2:INTEGER,AttriType_12:INTEGER,AttriValue_12:INTEGER\n"
    "1,1,10,1,10,8,100,0,50,-1,70,,\n"
    "2,1,20,2,20,8,200,9,30,,,,\n"
    "3,1,30,3,30,8,300,,,,,,\n"
    "3,1,31,3,30,8,333,,,,,12,4\n"
    "1,2,10,1,10,8,111,,,,,,\n";

const char* const kStrengthen =
    "position:INTEGER,vocation:INTEGER,level:INTEGER,material_id:INTEGER,material_cost:INTEGER,"
    "gold_cost:INTEGER,yuanbaocost:INTEGER,rate:INTEGER,xinfa_level:INTEGER,chr_level:INTEGER,"
    "AttriType_0:INTEGER,AttriValue_0:INTEGER,AttriType_9:INTEGER,AttriValue_9:INTEGER\n"
    "0,1,1,3001,2,500,10,80,1,10,10,5,,\n"
    "3,1,2,3001,4,900,20,60,2,20,10,7,11,2\n"
    "3,1,2,3001,4,900,20,65,2,20,10,7,11,2\n"
    "0,2,1,3001,2,500,10,80,1,10,10,9,,\n";

const char* const kHeartMethod =
    "id:INTEGER,vocation:INTEGER,HeartmethodName:TEXT,Heartmethodicon:TEXT,LevelLimit:INTEGER,"
    "CostHeartmethod:INTEGER,AttriType_0:INTEGER,AttriValue_0:INTEGER,AttriType_14:INTEGER,"
    "AttriValue_14:INTEGER\n"
    "1,1,心法一,xf1.png,10,100,8,10,9,20\n"
    "1,1,心法一改,xf1b.png,12,120,8,11,9,21\n";

const char* const kWings =
    "id:INTEGER,nextid:INTEGER,level:INTEGER,wingname:TEXT,rankicon:TEXT,costgold:INTEGER,"
    "item1_id:INTEGER,item1_value:INTEGER,item5_id:INTEGER,item5_value:INTEGER,"
    "maxBleValue:INTEGER\n"
    "101,102,1,Feather,r1.png,1000,4001,2,4005,9,50\n"
    "102,103,2,Plume,r2.png,2000,4001,3,,,80\n";

const char* const kShenWei =
    "level:INTEGER,vocation:INTEGER,rank_icon:TEXT,shenwei_icon:TEXT,exploit_cost:INTEGER,"
    "xinfa_level:INTEGER,chr_level:INTEGER,AttriType_0:INTEGER,AttriValue_0:INTEGER,"
    "AttriType_7:INTEGER,AttriValue_7:INTEGER\n"
    "2,3,sw2.png,body2.png,500,3,30,8,40,15,6\n";

const char* const kLingBao =
    "id:INTEGER,nextid:INTEGER,lingbaotype:INTEGER,level:INTEGER,jinghuacost:INTEGER,"
    "jiecengicon:TEXT,lingbaoicon:TEXT,needheartmethodlevel:INTEGER,needlevel:INTEGER\n"
    "501,502,2,1,300,lb1.png,lbody1.png,2,25\n";

// One level for two classes: the first row read sets the threshold. A
// negative level is no threshold.
const char* const kWeiMing =
    "level:INTEGER,vocation:INTEGER,weiwangname:TEXT,upcostweiwang:INTEGER,deductweiwang:INTEGER,"
    "AttriType_0:INTEGER,AttriValue_0:INTEGER,AttriType_6:INTEGER,AttriValue_6:INTEGER\n"
    "1,1,Known,100,5,8,1,,\n"
    "1,2,Known Mage,150,6,8,2,13,3\n"
    "0,1,Nobody,50,0,,,,\n"
    "-1,1,Below,1,0,,,,\n"
    "2,1,Famous,300,10,,,,\n";

const char* const kFaBao =
    "TypeId:INTEGER,Name:TEXT,Scale:INTEGER,OffsetY:INTEGER,LimitMin:INTEGER,LimitMax:INTEGER,"
    "Shadow:INTEGER\n"
    "71,500800001001,150,40,10,60,1\n"
    "72,pic,100,0,0,30,0\n"
    "73,-12x,100,-5,0,30,2\n"
    "74,99999999999999999999,100,0,0,30,0\n"
    "75,  +42,100,0,0,30,0\n";

const char* const kStringErr =
    "ID:INTEGER,str:TEXT\n"
    "7,背包已满\n"
    "8,\n";

const char* const kGoToData =
    "id:INTEGER,StrLua:TEXT\n"
    "1,MainMenu.GoTo(3)\n"
    "1,MainMenu.GoTo(4)\n";

// The ids of the upgrade results' notices.
inline const int kResultTexts[] = {13066, 13568, 13569, 13570, 13571, 13572, 13573, 13574,
                                   13575, 13576, 13578, 13579, 13580, 13581, 13606, 13607,
                                   13608, 13609, 13610, 13611, 13617, 13644};

inline std::string resultText(int id) { return "t" + std::to_string(id); }

inline std::string stringTable() {
  std::string csv = "ID:INTEGER,str:TEXT\n";
  for (int id : kResultTexts) csv += std::to_string(id) + "," + resultText(id) + "\n";
  const char* const numerals[] = {"零", "一", "二", "三", "四", "五", "六", "七",
                                  "八", "九", "十", "百", "千", "万", "亿"};
  for (int i = 0; i < 15; ++i) csv += std::to_string(13589 + i) + "," + numerals[i] + "\n";
  return csv + "13638,兆\n";
}

// The names the growth manager binds, in one order, for its fuzz target
// and its seeds.
inline constexpr const char* kMessages[] = {
    "NET_SIS_role_xf_levelup",           "NET_SIS_wings_add_value",
    "NET_SIS_role_sw_levelup",           "NET_SIS_role_qh_levelup",
    "NET_SIS_role_EqStrengthen_levelup", "NET_SIS_lingbao_level_up",
    "NET_SIS_role_extern_value",         "NET_SIS_common_error",
    "NET_SIS_common_error_string",       "NET_SIS_common_switch_string",
    "NET_SIS_left_bottom_string",        "NET_SIS_role_strdw_extern_data"};

// Every table into <folder>/DB with the data key, each once per process
// (a file there is kept); false with the table and the reason in `error`.
inline bool buildTables(const std::string& folder, std::string& error) {
  std::filesystem::create_directories(folder + "DB");
  const std::pair<const char*, std::string> all[] = {{"QiHun", kQiHun},
                                                     {"EquipWeiStrengthen", kStrengthen},
                                                     {"HeartMethod", kHeartMethod},
                                                     {"WingAdvanced", kWings},
                                                     {"ShenWei", kShenWei},
                                                     {"LingBao", kLingBao},
                                                     {"WeiMing", kWeiMing},
                                                     {"FaBao", kFaBao},
                                                     {"StringErr", kStringErr},
                                                     {"GoToData", kGoToData},
                                                     {"String", stringTable()}};
  for (const auto& [table, csv] : all) {
    const std::string path = folder + "DB/" + table + ".db";
    if (std::ifstream(path).good()) continue;
    databuilder::DataBuilder builder;
    if (!builder.addCsv(table, csv) || !builder.write(path, build_settings::kDataKey)) {
      error = std::string(table) + ": " + builder.error();
      return false;
    }
  }
  return true;
}

}  // namespace testgrowth
