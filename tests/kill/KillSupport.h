#pragma once
// What the kill tests share: the game launched on a data folder with its
// fault hooks in the environment, the list of store steps a reference run
// traces, the store read back row by row, and the checks on a restart.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace killtest {

/// One step of the store (a write or a commit) in the reference run.
struct Step {
    long number = 0;
    std::string name;
    bool inTransaction = false;
};

/// Every row of a store, as text ("kind:value").
using Snapshot = std::map<std::string, std::string>;

/// Runs the game headless from `cwd` on `data` with `script`, `env` set before
/// it and `options` after --headless; stdout and stderr go to `data`.out and
/// `data`.err. Answers the raw wait status.
int runGame(const std::filesystem::path& cwd, const std::filesystem::path& data, const std::string& script,
            const std::string& env, const std::string& options);

/// The steps listed by TESSARINE_STEP_TRACE, in order.
std::vector<Step> readStepTrace(const std::filesystem::path& trace);

/// For each step number, the number of the first step of the save it belongs
/// to (a save is one write, or the writes of a transaction up to its commit).
std::vector<long> saveStarts(const std::vector<Step>& steps);

/// The store of `data` row by row, no rows when there is none; checks that it
/// opens and passes SQLite's integrity check.
Snapshot readStore(const std::filesystem::path& data);

/// The value of `key` without its kind; empty when the key is absent.
std::string valueOf(const Snapshot& rows, const std::string& key);

/// Little-endian int32 fields of a record.
std::vector<int32_t> decodeInts(const std::string& bytes);

std::string readFile(const std::filesystem::path& file);

/// A restart on `data` that answered `status` exited 0, reported nothing
/// about the store and left no damaged copy behind.
void expectCleanRestart(const std::filesystem::path& data, int status);

}  // namespace killtest
