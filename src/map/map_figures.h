// How readable a map is, in figures: how many of the exits on a level stand straight, how many
// straight links are drawn longer than one cell, and how many cross where no room stands.
#pragma once

#include "map/map_model.h"

struct MapFigures {
  int levelExits = 0;     // north, east, south and west exits between two different rooms
  int straightExits = 0;  // of them, those drawn as straight links
  int links = 0;          // straight links on the levels, a two-way pair counted once
  int longLinks = 0;      // of them, those drawn longer than one cell
  int crossings = 0;      // pairs of them that cross where no room stands

  MapFigures& operator+=(const MapFigures& other);
  double straightShare() const;  // in percent
  double longShare() const;      // in percent
  double crossingsPer100Links() const;
};

MapFigures figuresOf(const MapModel& map);
