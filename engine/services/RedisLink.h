#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct redisContext;
struct redisReply;

namespace engine {

// A plain copy of one Redis reply.
struct RedisValue {
  enum class Type { Nil, Integer, Text, Array, Error };
  Type type = Type::Nil;
  long long integer = 0;
  std::string text;  // strings, status replies and error messages
  std::vector<RedisValue> elements;
};

// The connection as a job sees it.
class RedisSession {
 public:
  explicit RedisSession(redisContext* context) : context_(context) {}
  // One command, its arguments sent as they are (binary safe). A broken connection gives an
  // Error value and marks the session broken.
  RedisValue Command(std::initializer_list<std::string_view> args);
  RedisValue Command(const std::vector<std::string>& args);
  bool broken() const { return broken_; }
  const std::string& problem() const { return problem_; }

 private:
  RedisValue Send(int argc, const char** argv, const size_t* lengths);

  redisContext* context_;
  bool broken_ = false;
  std::string problem_;
};

// One connection to a Redis server, used on a thread of its own so the frame loop never waits
// on the network. Jobs run in the order submitted; a job gets null when the server cannot be
// reached. A broken connection is dropped and tried again every `retrySeconds`, also while no
// job waits, so a server coming back is noticed.
class RedisLink {
 public:
  struct Settings {
    std::string host = "127.0.0.1";
    int port = 6379;
    float socketSeconds = 1.0f;  // connect, read and write time-out
    float retrySeconds = 1.0f;
  };
  using Job = std::function<void(RedisSession*)>;

  // `onState` runs on the link's thread whenever the connection comes up or goes down.
  RedisLink(Settings settings, std::function<void(bool connected, const std::string& problem)> onState);
  ~RedisLink();  // jobs not run yet are dropped
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  void Submit(Job job);

 private:
  struct ContextDeleter {
    void operator()(redisContext* context) const;
  };

  void Run();
  void Connect();
  void Drop(const std::string& problem);

  Settings settings_;
  std::function<void(bool, const std::string&)> onState_;
  std::unique_ptr<redisContext, ContextDeleter> context_;  // the link's thread only
  bool announcedUp_ = false;
  bool announcedDown_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;  // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace engine
