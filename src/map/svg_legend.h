// The legend of the SVG map: a sample and a few words for each kind of thing the map draws, and
// for each Sector value its fill.
#pragma once

#include <string>
#include <vector>

#include "map/map_model.h"
#include "map/svg_markup.h"

class SvgLegend {
 public:
  // The legend of what `map` draws, its Sector values in `fills`, in rows as wide as a picture
  // `width` pixels wide, from `top`.
  SvgLegend(const MapModel& map, const std::vector<std::string>& fills, int width, int top);

  // How many pixels high its rows are.
  int height() const;
  // Appends the legend to `out`.
  void write(std::string& out) const;

 private:
  struct Item {
    int kind;
    int sector;  // for a Sector's fill
    std::string text;
  };
  std::vector<Item> items_;
  std::vector<Point> spots_;
  int top_;
};
