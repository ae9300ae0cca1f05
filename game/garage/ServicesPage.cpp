/*
 * Numbers each load and writes its progress or failure to the status line, which may be unset.
 */
#include "game/garage/ServicesPage.h"

#include "engine/services/ServiceStatus.h"
#include "engine/ui/Text.h"
#include "game/core/utils/MyUtils.h"
#include "game/services/GPManager.h"

GPManager* ServicesPage::BeginLoad(uint64_t& request) {
  // Counted before the services are looked up, so even a failed start outdates earlier loads:
  // after request 2, Latest(1) is false.
  request = ++request_;
  GPManager* services = GPManager::Instance;
  ShowStatus(services ? "LOADING..." : "THE GAME SERVICES ARE NOT RUNNING");
  return services;
}

bool ServicesPage::ShowFailure(const std::string& what, const engine::ServiceStatus& answer) {
  if (answer.ok) return false;
  ShowStatus("COULD NOT LOAD THE " + what + ": " + MyUtils::ToUpper(answer.error));
  return true;
}

void ServicesPage::ShowStatus(const std::string& text) {
  if (engine::Text* label = status.get()) label->text = text;
}
