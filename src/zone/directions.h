// The six directions: the one table that the loader, the room view, the commands, zonecheck and
// the map all read, with each direction's words, zone-file keys, opposite, grid step and fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zone/room_table.h"

// The six directions in the order in which rooms hold and show their exits.
enum class Direction { North, East, South, West, Up, Down };
constexpr int DIRECTION_COUNT = 6;

struct DirectionInfo {
  Direction direction;
  std::string_view word;           // the move command: "north"
  std::string_view exitKey;        // the zone-file key of the exit: "North"
  std::string_view doorExistsKey;  // "NorthDoorExists"
  std::string_view doorNameKey;    // "NorthDoorName"
  std::string_view keyKey;         // "NorthKey"
  std::string_view exitLabel;      // the exit list's label: the word padded to six, then "- "
  Direction opposite;              // the direction that leads back
  int dx, dy, dlevel;              // one step on the map: east is x+1, north y+1, up level+1
  int32_t Room::*exit;
  bool Room::*doorExists;
  std::string Room::*doorName;
  int32_t Room::*key;
};

// Indexed by Direction.
constexpr DirectionInfo DIRECTIONS[DIRECTION_COUNT] = {
    {Direction::North, "north", "North", "NorthDoorExists", "NorthDoorName", "NorthKey", "North - ",
     Direction::South, 0, 1, 0, &Room::north, &Room::northDoorExists, &Room::northDoorName,
     &Room::northKey},
    {Direction::East, "east", "East", "EastDoorExists", "EastDoorName", "EastKey", "East  - ",
     Direction::West, 1, 0, 0, &Room::east, &Room::eastDoorExists, &Room::eastDoorName,
     &Room::eastKey},
    {Direction::South, "south", "South", "SouthDoorExists", "SouthDoorName", "SouthKey", "South - ",
     Direction::North, 0, -1, 0, &Room::south, &Room::southDoorExists, &Room::southDoorName,
     &Room::southKey},
    {Direction::West, "west", "West", "WestDoorExists", "WestDoorName", "WestKey", "West  - ",
     Direction::East, -1, 0, 0, &Room::west, &Room::westDoorExists, &Room::westDoorName,
     &Room::westKey},
    {Direction::Up, "up", "Up", "UpDoorExists", "UpDoorName", "UpKey", "Up    - ", Direction::Down,
     0, 0, 1, &Room::up, &Room::upDoorExists, &Room::upDoorName, &Room::upKey},
    {Direction::Down, "down", "Down", "DownDoorExists", "DownDoorName", "DownKey", "Down  - ",
     Direction::Up, 0, 0, -1, &Room::down, &Room::downDoorExists, &Room::downDoorName,
     &Room::downKey},
};

constexpr const DirectionInfo& directionInfo(Direction d) {
  return DIRECTIONS[static_cast<int>(d)];
}

// The direction that leads back the way `d` came.
constexpr const DirectionInfo& oppositeOf(const DirectionInfo& d) {
  return directionInfo(d.opposite);
}

// Up and down change the level; the other four stay on it.
constexpr bool isVertical(const DirectionInfo& d) { return d.dlevel != 0; }
