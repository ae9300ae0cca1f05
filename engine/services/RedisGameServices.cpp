/*
 * Serves leaderboards and achievements from a shared Redis server, with local_ as the device's own
 * copy. A report is first saved and queued in the local database, then sent; it leaves the queue
 * when the server has answered, and a lost connection keeps it there for the next connect. Loads
 * ask the server and fall back to the local entries, marked offline, when the session is missing
 * or breaks. Jobs given to link_ work on captured copies and touch local_, inFlight_ and
 * connected_ only through OnMain.
 */
#include "engine/services/RedisGameServices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/QuotedValue.h"
#include "engine/services/ServiceHub.h"

namespace engine {

namespace {

// Raises a player's progress only: the same report sent twice changes nothing.
constexpr const char* kRaiseScript =
    "local stored = tonumber(redis.call('HGET', KEYS[1], ARGV[1]) or '-1') "
    "if tonumber(ARGV[2]) > stored then redis.call('HSET', KEYS[1], ARGV[1], ARGV[2]) end "
    "return 1";

// Redis keeps sorted-set scores as doubles and replies in text, possibly with an exponent, hence
// the parse and rounding. Whole values beyond 2^53 may lose their last digits.
int64_t ScoreOf(const std::string& text) { return std::llround(std::strtod(text.c_str(), nullptr)); }

// 120 becomes "100.000000" and -5 becomes "0.000000". A first report of 0 is still stored, because
// the script takes -1 for a missing field.
std::string PercentText(double percent) { return std::to_string(std::clamp(percent, 0.0, 100.0)); }

// Returns a pointer to one of the caller's own values, the first error in argument order, or null
// when there is none.
const RedisValue* FirstError(std::initializer_list<const RedisValue*> values) {
  for (const RedisValue* value : values) {
    if (value->type == RedisValue::Type::Error) return value;
  }
  return nullptr;
}

// Stands in for the range reply when no top entries are wanted. Asking Redis with a topCount of 0
// would give the range 0 to -1, which means the whole board.
RedisValue EmptyArray() {
  RedisValue value;
  value.type = RedisValue::Type::Array;
  return value;
}

ServiceStatus TimedOut() { return ServiceStatus::Failed("timed out"); }

}  // namespace

std::optional<RedisLink::Settings> RedisGameServices::ParseAddress(std::string_view address, std::string& error) {
  constexpr std::string_view scheme = "redis://";
  error = "expected redis://HOST:PORT, got " + QuotedValue(address);
  if (address.substr(0, scheme.size()) != scheme) return std::nullopt;
  std::string_view rest = address.substr(scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  RedisLink::Settings settings;
  const size_t colon = rest.rfind(':');
  settings.host = std::string(rest.substr(0, colon));
  if (colon != std::string_view::npos) {
    const std::string_view port = rest.substr(colon + 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end check refuses trailing characters such as "63x"; an empty or overflowing number is
    // caught by ec.
    if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
    settings.port = value;
  }
  if (settings.host.empty() || settings.host.find_first_of("/@?# ") != std::string::npos) return std::nullopt;
  error.clear();
  return settings;
}

RedisGameServices::RedisGameServices(ServiceHub& hub, std::unique_ptr<LocalGameServices> local, Settings settings)
    : hub_(hub),
      local_(std::move(local)),
      settings_(std::move(settings)),
      link_(settings_.link, [this](bool connected, const std::string& problem) {
        // The link's report is handed on through the hub, so OnLinkState can use the database and
        // inFlight_ without locking.
        OnMain([this, connected, problem] { OnLinkState(connected, problem); });
      }) {}

RedisGameServices::~RedisGameServices() = default;

std::string RedisGameServices::description() const {
  return "redis://" + settings_.link.host + ":" + std::to_string(settings_.link.port);
}

void RedisGameServices::OnMain(std::function<void()> then) {
  // Holds only a weak token, so work still waiting in the hub is skipped once this object has
  // gone; the captured this would otherwise dangle.
  hub_.Post([alive = std::weak_ptr<bool>(alive_), then = std::move(then)] {
    if (alive.lock()) then();
  });
}

// With the prefix "g:" the board "daily" is the sorted set "g:board:daily", whose members are
// player ids.
std::string RedisGameServices::BoardKey(std::string_view board) const {
  return settings_.keyPrefix + "board:" + std::string(board);
}
// One hash per player, with achievement ids as fields and percentages as values.
std::string RedisGameServices::AchievementsKey() const {
  return settings_.keyPrefix + "achievements:" + local_->playerId();
}
// A single hash from player id to display name, which LoadScores reads to label the entries.
std::string RedisGameServices::PlayersKey() const { return settings_.keyPrefix + "players"; }

void RedisGameServices::OnLinkState(bool connected, const std::string& problem) {
  connected_ = connected;
  if (!connected) {
    Log::Warning("game services: " + description() + " unreachable (" + problem +
                 "); using the scores on this device and keeping reports until it is back");
    return;
  }
  // Submitted ahead of the waiting reports, and repeated at each connect, so that other devices
  // can show a name beside this player's scores.
  link_.Submit([key = PlayersKey(), id = local_->playerId(), name = local_->playerName()](RedisSession* session) {
    if (session) session->Command({"HSET", key, id, name});
  });
  SendWaitingReports();
}

void RedisGameServices::SendWaitingReports() {
  for (const QueuedReport& report : local_->database().Queued()) {
    // A report already handed to the link is still in the queue until its answer comes; skipping
    // it avoids sending it twice. The null reply means that no caller is waiting.
    if (!inFlight_.contains(report.seq)) Send(report, nullptr);
  }
}

void RedisGameServices::SignIn(std::function<void(ServiceStatus)> done) {
  // Signing in needs no server: the local services answer, whether or not the link can connect.
  local_->SignIn(std::move(done));
  // Reaching the server announces the player and sends what earlier runs left waiting.
  link_.Submit([](RedisSession*) {});
}

void RedisGameServices::Send(const QueuedReport& report, StatusReply reply) {
  std::vector<std::string> command;
  if (report.kind == QueuedReport::Kind::Score) {
    const BoardDefinition* board = local_->FindBoard(report.target);
    // SubmitScore has checked its board already, so this meets only waiting reports whose board is
    // no longer configured. They are removed, as there is no kind to send them with.
    if (!board) {
      local_->database().Unqueue(report.seq);
      return;
    }
    // LT and GT let Redis keep the better value itself: on a time board holding 95250, a report of
    // 93000 replaces it and 97000 changes nothing. That also makes it harmless to resend a report
    // whose answer was lost.
    command = {"ZADD", BoardKey(report.target), board->kind == BoardKind::Time ? "LT" : "GT",
               std::to_string(report.score), local_->playerId()};
  } else {
    // The "1" tells EVAL that one key follows; the id and the percentage after it become ARGV[1]
    // and ARGV[2]. Redis runs a script atomically, so no other report slips between its read and
    // its write.
    command = {"EVAL", kRaiseScript, "1", AchievementsKey(), report.target, PercentText(report.percent)};
  }
  // Marked before submitting, so a connect in the meantime does not send it again; Sent removes
  // the mark.
  inFlight_.insert(report.seq);
  link_.Submit([this, seq = report.seq, command = std::move(command), reply](RedisSession* session) {
    RedisValue result;
    result.type = RedisValue::Type::Error;
    result.text = "not connected";
    if (session) result = session->Command(command);
    // Read after the command, because the command itself may be what breaks the session. A missing
    // session counts as broken, so the "not connected" text is never taken for a refusal by the
    // server.
    const bool broken = !session || session->broken();
    OnMain([this, seq, result, broken, reply] {
      Sent(seq, result, broken);
      // Kept on the device and waiting for the server counts as done for the caller.
      const bool rejected = !broken && result.type == RedisValue::Type::Error;
      if (reply) reply->Deliver(rejected ? ServiceStatus::Failed(result.text) : ServiceStatus::Done());
    });
  });
}

void RedisGameServices::Sent(int64_t seq, const RedisValue& result, bool broken) {
  // Must come before the broken check: a sequence number left here would make SendWaitingReports
  // skip the report for as long as this object lives.
  inFlight_.erase(seq);
  if (broken) return;  // waits in the outbox for the connection to come back
  if (result.type == RedisValue::Type::Error) {
    Log::Warning("game services: " + description() + " refused a report (" + result.text + "); dropping it");
  }
  // Refused reports leave the queue as well, or they would be sent again at every connect.
  local_->database().Unqueue(seq);
}

void RedisGameServices::SubmitScore(std::string_view board, int64_t value, std::function<void(ServiceStatus)> done) {
  const BoardDefinition* definition = local_->FindBoard(board);
  // The reply time limits only the wait of the caller. A report that is saved and then times out
  // stays queued or under way and can still reach the server.
  StatusReply reply = hub_.Expect<ServiceStatus>(std::move(done), TimedOut(), local_->config().replySeconds);
  if (!isSignedIn() || !definition) {
    hub_.Answer(reply, ServiceStatus::Failed(!isSignedIn() ? "not signed in" : "unknown leaderboard '" + std::string(board) + "'"));
    return;
  }
  const int64_t seq = local_->database().KeepScoreAndQueue(board, definition->kind, local_->playerId(),
                                                           local_->playerName(), value);
  // Zero means that nothing was saved, so nothing is sent either; any other number identifies the
  // queued report for Unqueue.
  if (seq == 0) {
    hub_.Answer(reply, ServiceStatus::Failed("cannot save the score: " + local_->database().lastError()));
    return;
  }
  Send({seq, QueuedReport::Kind::Score, std::string(board), value, 0.0}, reply);
}

void RedisGameServices::ReportAchievement(std::string_view id, double percent,
                                          std::function<void(ServiceStatus)> done) {
  StatusReply reply = hub_.Expect<ServiceStatus>(std::move(done), TimedOut(), local_->config().replySeconds);
  if (!isSignedIn() || !local_->knowsAchievement(id)) {
    hub_.Answer(reply, ServiceStatus::Failed(!isSignedIn() ? "not signed in" : "unknown achievement '" + std::string(id) + "'"));
    return;
  }
  // Follows the same path as SubmitScore. The percentage is passed on as given, and PercentText
  // limits it to 0..100 only when it is sent.
  const int64_t seq = local_->database().RaiseAchievementAndQueue(local_->playerId(), id, percent);
  if (seq == 0) {
    hub_.Answer(reply, ServiceStatus::Failed("cannot save the achievement: " + local_->database().lastError()));
    return;
  }
  Send({seq, QueuedReport::Kind::Achievement, std::string(id), 0, percent}, reply);
}

void RedisGameServices::LoadScores(std::string_view board, int topCount, std::function<void(BoardScores)> done) {
  BoardScores timedOut;
  // Even a timed-out answer names its board, so a caller with several loads open can tell them
  // apart.
  timedOut.board = std::string(board);
  timedOut.status = TimedOut();
  auto reply = hub_.Expect<BoardScores>(std::move(done), timedOut, local_->config().replySeconds);
  const BoardDefinition* definition = local_->FindBoard(board);
  if (!isSignedIn() || !definition) {
    hub_.Answer(reply, local_->ScoresNow(board, topCount));  // says why
    return;
  }
  const bool higher = definition->kind == BoardKind::Score;
  // The job runs after this call has returned, so the board is copied out of its string_view, and
  // the keys and player id are taken now instead of being read from local_ later.
  link_.Submit([this, reply, kind = definition->kind, higher, topCount, board = std::string(board), key = BoardKey(board),
                players = PlayersKey(), me = local_->playerId()](RedisSession* session) {
    BoardScores scores;
    scores.board = board;
    if (session) {
      // Redis ranges include both ends, so a topCount of 10 asks for 0 to 9. The reply is flat:
      // id, score, id, score.
      const RedisValue top = topCount > 0 ? session->Command({higher ? "ZREVRANGE" : "ZRANGE", key, "0",
                                                             std::to_string(topCount - 1), "WITHSCORES"})
                                          : EmptyArray();
      const RedisValue rank = session->Command({higher ? "ZREVRANK" : "ZRANK", key, me});
      const RedisValue mine = session->Command({"ZSCORE", key, me});
      // The player's own id goes first, so its name is element 0 of the reply and the names of the
      // top entries start at element 1.
      std::vector<std::string> names{"HMGET", players, me};
      for (size_t i = 0; i + 1 < top.elements.size(); i += 2) names.push_back(top.elements[i].text);
      const RedisValue found = session->Command(names);
      // Checked once after the four commands: a connection lost halfway leads to the local
      // entries, not to a partly filled answer.
      if (!session->broken()) {
        if (const RedisValue* error = FirstError({&top, &rank, &mine, &found})) {
          scores.status = ServiceStatus::Failed(error->text);
        } else {
          // A player without a stored name is shown by id, since HMGET gives a nil for a missing
          // field.
          const auto nameAt = [&](size_t i, const std::string& id) {
            return i < found.elements.size() && found.elements[i].type == RedisValue::Type::Text ? found.elements[i].text : id;
          };
          for (size_t i = 0; i + 1 < top.elements.size(); i += 2) {
            const std::string& id = top.elements[i].text;
            const int64_t value = ScoreOf(top.elements[i + 1].text);
            // i steps over id and score pairs: i = 4 is the third entry, with its name at element
            // 3 and rank 3. Ranks follow position, so equal values still get different ranks.
            scores.top.push_back({id, nameAt(1 + i / 2, id), static_cast<int>(i / 2) + 1, value, FormatBoardValue(kind, value)});
          }
          // A player who is not on the board gets nil for both commands, and scores.player stays
          // empty. Redis counts ranks from 0, hence the added 1.
          if (rank.type == RedisValue::Type::Integer && mine.type == RedisValue::Type::Text) {
            const int64_t value = ScoreOf(mine.text);
            scores.player = BoardEntry{me, nameAt(0, me), static_cast<int>(rank.integer) + 1, value,
                                       FormatBoardValue(kind, value)};
          }
        }
        hub_.Answer(reply, std::move(scores));
        return;
      }
    }
    // No usable session: the local database is read back on the main thread, and the caller gets
    // the device's entries as a success marked offline.
    OnMain([this, reply, board, topCount] {
      BoardScores local = local_->ScoresNow(board, topCount);
      local.offline = true;
      reply->Deliver(std::move(local));
    });
  });
}

void RedisGameServices::LoadAchievements(std::function<void(AchievementList)> done) {
  AchievementList timedOut;
  timedOut.status = TimedOut();
  auto reply = hub_.Expect<AchievementList>(std::move(done), timedOut, local_->config().replySeconds);
  if (!isSignedIn()) {
    hub_.Answer(reply, local_->AchievementsNow());  // says why
    return;
  }
  link_.Submit([this, reply, key = AchievementsKey(), ids = local_->config().achievements](RedisSession* session) {
    if (session) {
      const RedisValue all = session->Command({"HGETALL", key});
      if (!session->broken()) {
        AchievementList list;
        if (all.type == RedisValue::Type::Error) {
          list.status = ServiceStatus::Failed(all.text);
        } else {
          std::map<std::string, double> stored;
          // HGETALL also replies with a flat list, field then value. A player without reports has
          // an empty hash, so each configured achievement comes out at 0 percent.
          for (size_t i = 0; i + 1 < all.elements.size(); i += 2) {
            stored[all.elements[i].text] = std::strtod(all.elements[i + 1].text.c_str(), nullptr);
          }
          // Walking the configured ids gives the list its order and leaves out fields on the
          // server that are not configured here.
          for (const std::string& id : ids) {
            const double percent = stored.contains(id) ? stored[id] : 0.0;
            list.achievements.push_back({id, percent, percent >= 100.0});
          }
        }
        hub_.Answer(reply, std::move(list));
        return;
      }
    }
    // Same fallback as in LoadScores, with the device's own percentages.
    OnMain([this, reply] {
      AchievementList local = local_->AchievementsNow();
      local.offline = true;
      reply->Deliver(std::move(local));
    });
  });
}

}  // namespace engine
