// The grid's order constraints, one axis at a time: rooms that must share a coordinate form a
// class, and the classes are ordered by the exits along the axis.
#pragma once

#include <cstdint>
#include <vector>

#include "zone/directions.h"
#include "zone/room_table.h"

// The axes of the grid: x grows east, y north, the level up.
enum Axis { AXIS_X, AXIS_Y, AXIS_LEVEL };
constexpr int AXES = 3;

// The axis an exit in direction `d` runs along, and whether it runs up it (+1) or down (-1).
inline int axisOf(const DirectionInfo& d) {
  return d.dx != 0 ? AXIS_X : d.dy != 0 ? AXIS_Y : AXIS_LEVEL;
}
inline int signOf(const DirectionInfo& d) { return d.dx + d.dy + d.dlevel; }

// `lo` must stand before `hi` on an axis; `weight` 1 for an exit, 0 for a parting.
struct Order {
  int32_t lo, hi;
  int weight;
};

// The rooms of one class, in the order they joined it, read through the links that chain them.
class ClassMembers {
 public:
  class Iterator {
   public:
    Iterator(const int32_t* next, int32_t room) : next_(next), room_(room) {}
    int32_t operator*() const { return room_; }
    Iterator& operator++() {
      room_ = next_[room_];
      return *this;
    }
    bool operator!=(const Iterator& other) const { return room_ != other.room_; }

   private:
    const int32_t* next_;
    int32_t room_;
  };

  // `first` is -1 for no rooms; each room's successor is `next[room]`, -1 after the last.
  ClassMembers(const int32_t* next, int32_t first) : next_(next), first_(first) {}
  Iterator begin() const { return {next_, first_}; }
  Iterator end() const { return {next_, -1}; }

 private:
  const int32_t* next_;
  int32_t first_;
};

// The classes of one axis (rooms that share the coordinate) and the orders between them. At
// first each room is a class of its own, and nothing is ordered. The classes are chains of
// rooms in fixed arrays, so that starting again allocates nothing: a layout starts them
// again for every part and axis, whatever the zone's size.
class AxisClasses {
 public:
  AxisClasses();
  // Back to each room a class of its own and nothing ordered, keeping the buffers.
  void makeEveryRoomItsOwnClass();

  // The room that stands for the class of `room`.
  int32_t find(int32_t room) const {
    while (parent_[room] != room) room = parent_[room];
    return room;
  }
  // The rooms of the class that `root` stands for; none for a room that stands for no class.
  ClassMembers members(int32_t root) const { return {next_, parent_[root] == root ? root : -1}; }
  // The orders with `room` (not its class) at their low end, and at their high end.
  const std::vector<Order>& ordersFrom(int32_t room) const { return from_[room]; }
  const std::vector<Order>& ordersTo(int32_t room) const { return to_[room]; }

  // Puts the classes of `a` and `b` together.
  void unite(int32_t a, int32_t b);
  // Orders `lo` before `hi`.
  void addOrder(int32_t lo, int32_t hi, int weight);
  // True when the orders lead from the class of `from` to the class of `to`.
  bool reaches(int32_t from, int32_t to) const;

 private:
  int32_t parent_[MAX_ROOMS];
  // Each class's rooms: a chain from its root through next_ to last_[root], size_[root] long.
  int32_t next_[MAX_ROOMS];
  int32_t last_[MAX_ROOMS];
  int32_t size_[MAX_ROOMS];
  std::vector<Order> from_[MAX_ROOMS];
  std::vector<Order> to_[MAX_ROOMS];
  mutable unsigned seen_[MAX_ROOMS] = {};
  mutable unsigned stamp_ = 0;
};
