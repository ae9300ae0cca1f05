#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class AdvertProvider;
class GameServicesProvider;
class LocalAdvertProvider;
class ServiceHub;
}  // namespace engine

// The providers a session's managers talk to, behind the engine's service hub: the embedded
// local game services on services.sqlite in the data directory, or boards shared on a Redis
// server; and the embedded adverts, shown on their card or completed at once.
class SessionServices {
 public:
  struct Options {
    std::filesystem::path dataDir;
    std::string address;       // empty: local; else "redis://HOST:PORT"
    bool advertCards = false;  // adverts wait on the card until the player closes it
  };

  // Null with `error` set when the services file cannot be used or the address is malformed.
  static std::unique_ptr<SessionServices> Open(const Options& options, std::string& error);
  ~SessionServices();

  engine::ServiceHub& hub() { return *hub_; }
  engine::GameServicesProvider& games() { return *games_; }
  engine::LocalAdvertProvider& adverts() { return *adverts_; }

 private:
  SessionServices();

  std::unique_ptr<engine::ServiceHub> hub_;  // first in, last out: providers post to it
  std::unique_ptr<engine::GameServicesProvider> games_;
  std::unique_ptr<engine::LocalAdvertProvider> adverts_;
};
