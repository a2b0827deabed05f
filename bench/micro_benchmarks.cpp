// Microbenchmarks of the hot functions: splitting and applying zone lines, expanding and
// dispatching one command, and showing a room.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "map/grid_layout.h"
#include "map/map_model.h"
#include "map/svg_map.h"
#include "platform/output.h"
#include "shell/command_words.h"
#include "shell/commands.h"
#include "view/room_view.h"
#include "zone/directions.h"
#include "zone/emulator_zone.h"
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

// A line of a file without NUL, as the loader splits it: its key found by its first letter.
void BM_SplitZoneLine(benchmark::State& state) {
  const std::string line = "12NorthDoorName\tA heavy oaken door";
  for (auto _ : state) benchmark::DoNotOptimize(splitZoneLine(line, false));
}
BENCHMARK(BM_SplitZoneLine);

// The same line where a NUL may be: its TAB searched for, as zonecheck splits every line.
void BM_SplitZoneLineSearchingTheTab(benchmark::State& state) {
  const std::string line = "12NorthDoorName\tA heavy oaken door";
  for (auto _ : state) benchmark::DoNotOptimize(splitZoneLine(line, true));
}
BENCHMARK(BM_SplitZoneLineSearchingTheTab);

void BM_SplitAndApplyZoneLine(benchmark::State& state) {
  resetRooms();
  // The last key that shares its first letter with four others: the most keys to try.
  const std::string line = "12DownKey\t1203";
  for (auto _ : state) {
    const ZoneLine split = splitZoneLine(line, false);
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

// A town of 200 rooms as builders make them: a 12 by 12 grid of streets with some links
// missing, buildings off the streets, towers of four floors with cellars, and a few exits to
// the wrong room; every room defined and reached.
struct Town {
  Town();
  RoomTable rooms;
  bool defined[MAX_ROOMS] = {};
  bool reached[MAX_ROOMS] = {};
  bool cut[MAX_ROOMS] = {};
};

Town::Town() {
  resetRooms(rooms);
  std::mt19937 random(200);
  const auto link = [&](int32_t a, Direction d, int32_t b) {
    rooms[a].*directionInfo(d).exit = b;
    rooms[b].*oppositeOf(directionInfo(d)).exit = a;
  };
  constexpr int32_t SIDE = 12;
  for (int32_t r = 0; r < SIDE * SIDE; ++r) {
    if (r % SIDE + 1 < SIDE && random() % 8 != 0) link(r, Direction::East, r + 1);
    if (r + SIDE < SIDE * SIDE && random() % 8 != 0) link(r, Direction::North, r + SIDE);
  }
  int32_t next = SIDE * SIDE;
  for (int tower = 0; tower < 4; ++tower) {
    int32_t below = static_cast<int32_t>(random() % (SIDE * SIDE));
    for (int floor = 0; floor < 4; ++floor, below = next++) link(below, Direction::Up, next);
    link(static_cast<int32_t>(random() % (SIDE * SIDE)), Direction::Down, next++);
  }
  while (next < MAX_ROOMS) {
    const int32_t street = static_cast<int32_t>(random() % (SIDE * SIDE));
    const DirectionInfo& d = DIRECTIONS[random() % 4];
    if (rooms[street].*d.exit == NO_EXIT) link(street, d.direction, next++);
  }
  for (int wrong = 0; wrong < 6; ++wrong)
    rooms[random() % MAX_ROOMS].west = static_cast<int32_t>(random() % MAX_ROOMS);
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    rooms[r].name = "Room number " + std::to_string(r) + " of the town";
    rooms[r].description = "A line of description.\nAnother line.\n";
    defined[r] = reached[r] = true;
  }
}

void BM_GridLayoutOf200Rooms(benchmark::State& state) {
  const Town town;
  for (auto _ : state) benchmark::DoNotOptimize(layOutGrid(town.rooms, town.defined));
}
BENCHMARK(BM_GridLayoutOf200Rooms)->Unit(benchmark::kMillisecond);

// The whole of zonecheck --svg after the checks: the layout and the picture.
void BM_GridLayoutAndSvgOf200Rooms(benchmark::State& state) {
  const Town town;
  for (auto _ : state) {
    std::ostringstream out;
    const GridLayout layout = layOutGrid(town.rooms, town.defined);
    writeSvgMap(out, buildMapModel(town.rooms, layout, {town.reached, town.cut}),
                "Zone 1 (zone.txt)");
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_GridLayoutAndSvgOf200Rooms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
