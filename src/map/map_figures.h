// How readable a map is, in figures: how many of the exits on a level stand straight, how many
// straight links are drawn longer than one cell, and how many cross where no room stands; how
// many stubs' numbers stand too near another number, and how many of the stubs to another level
// say which; how many up and down pairs stand at the same spot on their floors; how many rooms
// a screen shows, and how long the longest link is.
#pragma once

#include "map/map_model.h"

struct MapFigures {
  int levelExits = 0;       // north, east, south and west exits between two different rooms
  int straightExits = 0;    // of them, those drawn as straight links
  int links = 0;            // straight links on the levels, a two-way pair counted once
  int longLinks = 0;        // of them, those drawn longer than one cell
  int veryLongLinks = 0;    // longer than three cells
  int screenLinks = 0;      // longer than a screen is wide, or high
  int crossings = 0;        // pairs of them that cross where no room stands
  int stubNumbers = 0;      // the numbers of stubs
  int crowdedNumbers = 0;   // of them, those too near a room's number or another stub's
  int otherLevelStubs = 0;  // stubs and out-of-line marks to a room on another level
  int levelSaid = 0;        // of them, those whose number says the level
  int stairPairs = 0;       // up and down exits whose target leads back
  int stairsTogether = 0;   // of them, those whose rooms stand at the same spot on their floors
  int rooms = 0;            // the rooms drawn
  double screens = 0;       // the picture's area in screens of 1920 by 950

  MapFigures& operator+=(const MapFigures& other);
  double straightShare() const;  // in percent
  double longShare() const;      // in percent
  double veryLongShare() const;  // in percent
  double crossingsPer100Links() const;
  double levelSaidShare() const;       // in percent; 100 with none
  double stairsTogetherShare() const;  // in percent; 100 with none
  // All the rooms when the picture fits a screen, else as many as a screen's worth of it holds.
  double roomsPerScreen() const;
};

MapFigures figuresOf(const MapModel& map);
