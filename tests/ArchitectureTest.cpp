// The folders of engine/ and game/ are layers: a file includes only its own folder and the
// folders below it, and no chain of includes comes back to where it started. The orders here
// are the ones docs/architecture.md shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layers {
  std::string root;                  // "engine" or "game"
  std::vector<std::string> bottomUp;  // folders below root, lowest first
};

const Layers kEngine{"engine", {"core", "input", "physics", "render", "audio", "store", "tween", "services", "ui", "vehicle"}};
const Layers kGame{"game", {"core/utils", "assets", "app", "services", "progression", "core", "world", "hud", "garage",
                            "scenes", "session"}};

const fs::path kSource = STRADA_SOURCE_DIR;

// Paths relative to the source tree, as includes spell them ("game/core/GameManager.h").
std::vector<std::string> SourceFiles(const std::string& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / root)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
      files.push_back(fs::relative(entry.path(), kSource).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The quoted path of an `#include "engine/..."` or `#include "game/..."` line, else empty.
std::string ProjectInclude(const std::string& line) {
  const size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string::npos || line[hash] != '#') return {};
  const size_t word = line.find_first_not_of(" \t", hash + 1);
  if (word == std::string::npos || line.compare(word, 7, "include") != 0) return {};
  const size_t open = line.find('"', word + 7);
  const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos) return {};
  const std::string path = line.substr(open + 1, close - open - 1);
  const bool ours = path.rfind("engine/", 0) == 0 || path.rfind("game/", 0) == 0;
  return ours ? path : std::string();
}

std::vector<std::string> ProjectIncludes(const std::string& file) {
  std::vector<std::string> found;
  std::ifstream in(kSource / file);
  std::string line;
  while (std::getline(in, line)) {
    if (std::string path = ProjectInclude(line); !path.empty()) found.push_back(std::move(path));
  }
  return found;
}

// The layer a path belongs to: the longest listed folder it lies in ("game/core/utils/X.h" is
// core/utils, not core). Nothing for a path outside every listed folder.
std::optional<size_t> LayerOf(const Layers& layers, const std::string& path) {
  std::optional<size_t> best;
  size_t bestLength = 0;
  for (size_t i = 0; i < layers.bottomUp.size(); ++i) {
    const std::string prefix = layers.root + "/" + layers.bottomUp[i] + "/";
    if (path.rfind(prefix, 0) == 0 && prefix.size() > bestLength) {
      best = i;
      bestLength = prefix.size();
    }
  }
  return best;
}

std::vector<std::string> UpwardIncludes(const Layers& layers) {
  std::vector<std::string> problems;
  for (const std::string& file : SourceFiles(layers.root)) {
    const std::optional<size_t> own = LayerOf(layers, file);
    if (!own) {
      problems.push_back(file + " lies in no layer: add its folder to the order");
      continue;
    }
    for (const std::string& target : ProjectIncludes(file)) {
      if (target.rfind(layers.root + "/", 0) != 0) {
        if (layers.root == "engine") problems.push_back(file + " includes " + target + ": the engine knows no game");
        continue;
      }
      const std::optional<size_t> theirs = LayerOf(layers, target);
      if (theirs && *theirs > *own) {
        problems.push_back(file + " (" + layers.bottomUp[*own] + ") includes " + target + " (" +
                           layers.bottomUp[*theirs] + ")");
      }
    }
  }
  return problems;
}

// Depth-first search over file includes; returns one cycle as "a -> b -> a" if there is one.
using IncludeGraph = std::map<std::string, std::vector<std::string>>;

IncludeGraph GraphOf(const std::vector<std::string>& files) {
  IncludeGraph graph;
  for (const std::string& file : files) graph[file] = ProjectIncludes(file);
  return graph;
}

class CycleFinder {
 public:
  explicit CycleFinder(IncludeGraph graph) : graph_(std::move(graph)) {}

  std::optional<std::string> Find() {
    for (const auto& [file, includes] : graph_) {
      if (auto cycle = Visit(file)) return cycle;
    }
    return std::nullopt;
  }

 private:
  std::optional<std::string> Visit(const std::string& file) {
    if (done_.count(file)) return std::nullopt;
    if (auto open = std::find(path_.begin(), path_.end(), file); open != path_.end()) {
      std::string cycle;
      for (auto it = open; it != path_.end(); ++it) cycle += *it + " -> ";
      return cycle + file;
    }
    path_.push_back(file);
    for (const std::string& target : graph_[file]) {
      if (auto cycle = Visit(target)) return cycle;
    }
    path_.pop_back();
    done_.insert(file);
    return std::nullopt;
  }

  IncludeGraph graph_;
  std::vector<std::string> path_;
  std::set<std::string> done_;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(ArchitectureTest, NoFolderIncludesOneAboveIt) {
  for (const Layers* layers : {&kEngine, &kGame}) {
    const std::vector<std::string> problems = UpwardIncludes(*layers);
    EXPECT_TRUE(problems.empty()) << layers->root << ":" << Joined(problems);
  }
}

TEST(ArchitectureTest, NoIncludeCycle) {
  std::vector<std::string> files = SourceFiles("engine");
  const std::vector<std::string> game = SourceFiles("game");
  files.insert(files.end(), game.begin(), game.end());
  const std::optional<std::string> cycle = CycleFinder(GraphOf(files)).Find();
  EXPECT_FALSE(cycle) << *cycle;
}

// The check itself: nested folders find their own layer, and a cycle is seen wherever it closes.
TEST(ArchitectureTest, TheCheckSeesWhatItLooksFor) {
  EXPECT_EQ(LayerOf(kGame, "game/core/utils/MyUtils.h"), 0u);
  EXPECT_EQ(LayerOf(kGame, "game/core/GameManager.h"), 5u);
  EXPECT_FALSE(LayerOf(kGame, "game/nowhere/X.h"));
  EXPECT_EQ(LayerOf(kEngine, "engine/vehicle/VehicleController.h"), 9u);
  EXPECT_EQ(ProjectInclude(" #  include \"game/hud/X.h\"  // why"), "game/hud/X.h");
  EXPECT_EQ(ProjectInclude("#include <vector>"), "");
  EXPECT_EQ(ProjectInclude("// #include \"game/hud/X.h\""), "");
  EXPECT_EQ(CycleFinder({{"a.h", {"b.h"}}, {"b.h", {"c.h"}}, {"c.h", {"b.h"}}}).Find(), "b.h -> c.h -> b.h");
  EXPECT_FALSE(CycleFinder({{"a.h", {"b.h", "c.h"}}, {"b.h", {"c.h"}}, {"c.h", {}}}).Find());
}

}  // namespace
