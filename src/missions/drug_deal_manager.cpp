#include "missions/drug_deal_manager.h"

void DrugDealManager::Init() {
  if (lm.size() < gm.size())
    sp::log::warn("DrugDealManager ", name(), ": ", gm.size(), " templates but ", lm.size(),
                  " points; the rest are not created");
  for (size_t i = 0; i < gm.size() && i < lm.size(); ++i) {
    auto* at = lm[i].get();
    if (!gm[i] || !at) {
      sp::log::warn("DrugDealManager ", name(), ": entry ", i, " has no template or point");
      continue;
    }
    auto& made = engine().instantiate(gm[i], at->position(), at->rotation(), nullptr, false);
    list.push_back(&made);
    made.setActive(true);
  }
}

void DrugDealManager::Reset() {
  for (auto& o : list)
    if (auto* obj = o.get()) engine().destroy(*obj);
  list.clear();
}
