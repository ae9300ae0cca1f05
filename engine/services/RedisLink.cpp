/*
 * Runs Redis commands on one thread, which alone connects and talks to the server. Run takes one
 * job at a time, connects first if needed, and lends the job a RedisSession that lives only for
 * that job. The session turns hiredis replies into RedisValue copies and remembers a failure; Run
 * then drops the connection, so the next round starts a new one. Only the job queue and the stop
 * flag are shared with other threads.
 */
#include "engine/services/RedisLink.h"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <chrono>

namespace engine {

namespace {

// tv_usec must stay below a million, so whole seconds are split off: 1.5 becomes 1500000 micros,
// then {1, 500000}.
timeval TimevalOf(float seconds) {
  const long micros = static_cast<long>(seconds * 1e6f);
  return {micros / 1000000, micros % 1000000};
}

// Copies deeply, recursing into arrays, so the hiredis reply can be freed right after; nil and
// reply types without a case stay Nil.
RedisValue Copy(const redisReply& reply) {
  RedisValue value;
  switch (reply.type) {
    case REDIS_REPLY_INTEGER:
      value.type = RedisValue::Type::Integer;
      value.integer = reply.integer;
      break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
      value.type = RedisValue::Type::Text;
      value.text.assign(reply.str, reply.len);
      break;
    case REDIS_REPLY_ERROR:
      value.type = RedisValue::Type::Error;
      value.text.assign(reply.str, reply.len);
      break;
    case REDIS_REPLY_ARRAY:
      value.type = RedisValue::Type::Array;
      for (size_t i = 0; i < reply.elements; ++i) value.elements.push_back(Copy(*reply.element[i]));
      break;
    default:
      break;
  }
  return value;
}

}  // namespace

RedisValue RedisSession::Command(std::initializer_list<std::string_view> args) {
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  for (std::string_view arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  return Send(static_cast<int>(argv.size()), argv.data(), lengths.data());
}

RedisValue RedisSession::Command(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  for (const std::string& arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  return Send(static_cast<int>(argv.size()), argv.data(), lengths.data());
}

// An error reply from the server comes back as an Error value but leaves broken_ false; only a
// null reply breaks the session.
RedisValue RedisSession::Send(int argc, const char** argv, const size_t* lengths) {
  RedisValue failed;
  failed.type = RedisValue::Type::Error;
  // hiredis cannot reuse a context after an error, so later commands of the same job fail here
  // with the first reason.
  if (broken_) {
    failed.text = problem_;
    return failed;
  }
  auto* reply = static_cast<redisReply*>(redisCommandArgv(context_, argc, argv, lengths));
  if (!reply) {
    broken_ = true;
    problem_ = context_->errstr[0] ? context_->errstr : "the connection broke";
    failed.text = problem_;
    return failed;
  }
  RedisValue value = Copy(*reply);
  freeReplyObject(reply);
  return value;
}

void RedisLink::ContextDeleter::operator()(redisContext* context) const { redisFree(context); }

RedisLink::RedisLink(Settings settings, std::function<void(bool, const std::string&)> onState)
    : settings_(std::move(settings)), onState_(std::move(onState)), thread_([this] { Run(); }) {}

RedisLink::~RedisLink() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void RedisLink::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_all();
}

void RedisLink::Connect() {
  redisContext* context = redisConnectWithTimeout(settings_.host.c_str(), settings_.port, TimevalOf(settings_.socketSeconds));
  if (!context || context->err) {
    const std::string problem = context ? context->errstr : "cannot allocate a connection";
    if (context) redisFree(context);
    Drop(problem);
    return;
  }
  redisSetTimeout(context, TimevalOf(settings_.socketSeconds));
  context_.reset(context);
  // Only changes are announced: five failed retries in a row call onState_ once. Both flags start
  // false, so the first outcome is announced either way.
  if (!announcedUp_) {
    announcedUp_ = true;
    announcedDown_ = false;
    onState_(true, {});
  }
}

void RedisLink::Drop(const std::string& problem) {
  context_.reset();
  if (!announcedDown_) {
    announcedDown_ = true;
    announcedUp_ = false;
    onState_(false, problem);
  }
}

void RedisLink::Run() {
  const auto retry = std::chrono::duration<float>(settings_.retrySeconds);
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // Wakes for a stop, a job or the retry time; on a time-out `job` stays empty and the round
      // only connects if there is no connection.
      wake_.wait_for(lock, retry, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      if (!jobs_.empty()) {
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
    }
    if (!context_) Connect();
    if (!job) continue;
    if (!context_) {
      job(nullptr);
      continue;
    }
    RedisSession session(context_.get());
    job(&session);
    if (session.broken()) Drop(session.problem());
  }
}

}  // namespace engine
