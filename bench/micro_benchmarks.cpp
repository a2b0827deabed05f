// Microbenchmarks of the hot functions: splitting and applying zone lines, expanding and
// dispatching one command, and showing a room.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/output.h"
#include "shell/command_words.h"
#include "shell/commands.h"
#include "view/room_view.h"
#include "zone/room_table.h"
#include "zone/zone_format.h"

namespace {

// Gathers standard output in memory while a benchmark runs, emptied at every flush.
struct QuietOutput {
  QuietOutput() { standardOutput().captureInto(&text); }
  ~QuietOutput() { standardOutput().captureInto(nullptr); }
  void clear() { text.clear(); }
  std::string text;
};

void setUpTwoRooms() {
  resetRooms();
  rooms[0].name = "Harbour Quay";
  rooms[0].description = "Wet planks creak under your boots.\nThe tide slaps the pilings.\n";
  rooms[0].north = 1;
  rooms[0].east = 1;
  rooms[0].eastDoorExists = true;
  rooms[0].eastDoorName = "boathouse doors";
  rooms[1].name = "Fish Market";
  rooms[1].south = 0;
}

void BM_SplitZoneLine(benchmark::State& state) {
  const std::string line = "12NorthDoorName\tA heavy oaken door";
  for (auto _ : state) benchmark::DoNotOptimize(splitZoneLine(line));
}
BENCHMARK(BM_SplitZoneLine);

void BM_SplitAndApplyZoneLine(benchmark::State& state) {
  resetRooms();
  // The last key of the table: the longest search.
  const std::string line = "12DownKey\t1203";
  for (auto _ : state) {
    const ZoneLine split = splitZoneLine(line);
    benchmark::DoNotOptimize(applyZoneLine(split, rooms[split.roomIndex]));
  }
}
BENCHMARK(BM_SplitAndApplyZoneLine);

void BM_ExpandCommandWord(benchmark::State& state) {
  const std::string word = "ch";  // the last entry of the table
  for (auto _ : state) benchmark::DoNotOptimize(expandCommandWord(word));
}
BENCHMARK(BM_ExpandCommandWord);

void BM_ExpandAndDispatchMove(benchmark::State& state) {
  setUpTwoRooms();
  QuietOutput quiet;
  ShellState shell;
  for (auto _ : state) {
    shell.input = expandCommandWord(shell.currentRoom == 0 ? "n" : "s");
    benchmark::DoNotOptimize(dispatchCommand(shell));
    quiet.clear();
  }
}
BENCHMARK(BM_ExpandAndDispatchMove);

void BM_ShowRoom(benchmark::State& state) {
  setUpTwoRooms();
  QuietOutput quiet;
  for (auto _ : state) {
    showRoom(12, 0);
    quiet.clear();
  }
}
BENCHMARK(BM_ShowRoom);

}  // namespace

BENCHMARK_MAIN();
