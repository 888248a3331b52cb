#include "GameLogic/GoodsNameManager.h"

GoodsNameManager* GoodsNameManager::getInstance() {
  static GoodsNameManager instance;
  return &instance;
}

void GoodsNameManager::AddGoodsNameInfo(unsigned int) {}

const GoodsNameInfo* GoodsNameManager::GetGoodsNameInfo(unsigned int typeId) {
  AddGoodsNameInfo(typeId);
  const auto found = m_mapItemNameInfo.find(typeId);
  return found == m_mapItemNameInfo.end() ? nullptr : &found->second;
}
