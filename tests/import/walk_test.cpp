// Each area fixture imported by zoneimport and walked room by room in quorbuilder: every room's
// name, description and exits as the area defines them.
#include <string>
#include <vector>

#include "import_runs.h"

namespace {

// A room as the area defines it, and so as the emulator must show it.
struct ShownRoom {
  // The number within the zone, which is typed after /goto and printed after the colon of
  // "[12:0]".
  int room;
  std::string name, description;
  // Kept in the order the emulator prints them, since viewOf joins them into one string that has
  // to match whole. Each line holds its direction padded to five characters, as in "Up    - ".
  std::vector<std::pair<std::string, int>> exits;  // the exit list's lines and their targets
};

// One fixture with the rooms expected from it. The fixture's name also serves as zoneimport's
// argument and as the label of a failure.
struct Walk {
  std::string fixture;
  int zone;
  // The walk visits the rooms in this order, and the search through the output relies on it.
  std::vector<ShownRoom> rooms;
};

// Rooms are numbered from 0 in each zone, and an exit's target is such a number. A room without
// exits has an empty list, so its view ends with the "Obvious exits" line.
const Walk WALKS[] = {
    {"doors_and_keys.wld",
     12,
     {{0,
       "The Lantern Gate",
       "A squat gatehouse of grey stone guards the road into town. An iron\n"
       "portcullis hangs above the arch, and a lantern swings on its chain.\n",
       {{"North - A closed 'portcullis'", 1}, {"South - The Old Road", 2}}},
      {1,
       "Town Square",
       "Cobbles, a dry fountain and a crowd of pigeons.\n",
       {{"East  - The Locksmith's", 3}, {"South - A closed 'portcullis'", 0}}},
      {2,
       "The Old Road",
       "The road runs south between hedges.\n",
       {{"North - The Lantern Gate", 0}}},
      {3,
       "The Locksmith's",
       "Keys of every size hang from hooks on the walls.\n",
       {{"West  - A closed 'door'", 1}}}}},
    {"flags_as_letters.are",
     41,
     {{0,
       "Bramble Hollow",
       "Thorny bushes crowd around a hollow where the brambles part.  A\n"
       "narrow track winds north.\n",
       {{"North - The Narrow Track", 1}}},
      {1,
       "The Narrow Track",
       "The track runs between tall hedges.\n",
       {{"East  - A closed 'gate'", 2}, {"South - Bramble Hollow", 0}}},
      {2,
       "Wicker Gate",
       "A gate of woven willow leads back west.\n",
       {{"West  - A closed 'gate'", 1}}}}},
    {"lf_cr.are",
     21,
     {{0,
       "The Old Mill",
       "Merc writes LF CR line ends, and its descriptions begin with blanks.\n",
       {{"East  - A closed 'mill'", 1}}},
      {1, "The Millpond", "A pond behind the mill.\n", {{"West  - The Old Mill", 0}}}}},
    {"owner_after_name.are",
     52,
     {{0,
       "Fogmoor Crossing",
       "A crossroads lost in fog.  Signposts lean at odd angles and the\n"
       "paths run off in every direction, some of them nowhere at all.\n",
       {{"North - Peat Cutting", 1}}},
      // The ladder's flag 8 makes no door.
      {1,
       "Peat Cutting",
       "Black peat is stacked in neat rows to dry.\n",
       {{"South - Fogmoor Crossing", 0}, {"Up    - Lookout Platform", 2}}},
      {2,
       "Lookout Platform",
       "A wooden platform stands above the fog.\n",
       {{"Down  - A closed 'trapdoor'", 1}}}}},
    {"keyword_form.are",
     63,
     {{0,
       "Orchard Gate",
       "An iron gate stands open between two rows of apple trees.\n",
       {{"North - A closed 'gate'", 1}}},
      {1,
       "Among the Apple Trees",
       "Windfalls lie rotting in the grass.\nThe gate is to the south.\n",
       {{"South - A closed 'gate'", 0}}},
      {2, "The Sunken Pond", "Still black water covers the roots of drowned trees.\n", {}}}},
    {"cr_lf.wld",
     7,
     {{0,
       "The Tiled Hall",
       "This line ends in CR LF, as a file saved on Windows does.\n",
       {{"Down  - The Cellar", 1}}},
      {1, "The Cellar", "Damp stone, and a ladder up.\n", {{"Up    - The Tiled Hall", 0}}}}},
    {"text_bytes.wld",
     8,
     {{0,
       "Caf\xe9 du Port",
       "Latin-1: the caf\xe9\x92s awning flaps; &Rred&n colour codes stay.\n",
       {{"North - Caf\xc3\xa9 Street", 1}}},
      {1,
       "Caf\xc3\xa9 Street",
       "UTF-8: a na\xc3\xafve mural of the caf\xc3\xa9.\n",
       {{"South - Caf\xe9 du Port", 0}}}}},
    {"tilde_placement.wld",
     9,
     {{0,
       "A Name Ending In A Blank ",
       "The tilde stands at the end of this line.\n",
       {{"East  - ", 1}}},
      {1,
       "",
       "This description runs over three lines, and its tilde\n"
       "stands alone on the line after them, as most builders\nwrite it.\n",
       {{"West  - A Name Ending In A Blank ", 0}}}}},
    {"exits_out_of_zone.wld",
     30,
     {{0,
       "The Ferry Landing",
       "A jetty of tarred planks juts into the river.  A bell on a post calls\n"
       "the ferryman from the far bank.\n",
       {{"North - The Toll House", 1}, {"Up    - The Ferry Landing", 0}}},
      {1,
       "The Toll House",
       "A clerk counts coins behind a grille.\n",
       {{"South - The Ferry Landing", 0}}}}},
    {"four_flag_words.wld",
     15,
     {{0,
       "The Guild Hall",
       "Banners of every guild hang from the rafters.\n",
       {{"East  - The Guild Vault", 1}}},
      {1, "The Guild Vault", "A vault with a heavy door.\n", {{"West  - A closed 'vault'", 0}}}}},
};

// The room view of `room`: its name, description and exit list, as the emulator prints it.
std::string viewOf(int zone, const ShownRoom& room) {
  // The part that the heading and every exit share: for zone 12 it is "[12:", which a room number
  // and "]" complete.
  const std::string at = "[" + std::to_string(zone) + ":";
  // The description brings its own last line end, so none is added before "Obvious exits"; the
  // name has none and gets one here.
  std::string view = room.name + "\n" + room.description + "Obvious exits (room: " + at +
                     std::to_string(room.room) + "]):\n";
  // In zone 12 the exit {"South - The Old Road", 2} becomes "South - The Old Road  [12:2]", with
  // two blanks before the bracket.
  for (const auto& [line, target] : room.exits)
    view += line + "  " + at + std::to_string(target) + "]\n";
  return view;
}

}  // namespace

// Imports each fixture to zone.txt, sends quorbuilder through all its rooms in a single run, and
// looks for each room's whole view in the output, in the order of the walk.
TEST_F(Import, EveryRoomWalksAsTheAreaDefinesIt) {
  for (const Walk& walk : WALKS) {
    fixture(walk.fixture);
    const Result imported = zoneimport({walk.fixture, "-o", "zone.txt"});
    // A failed import leaves nothing to walk, so the test ends here and later fixtures are not
    // tried.
    ASSERT_EQ(0, imported.status) << walk.fixture << imported.errors;
    std::string typed;
    // For rooms 0 and 1 this types "/goto 0" and "/goto 1", each on its own line; "quit" follows
    // when the program is run.
    for (const ShownRoom& room : walk.rooms) typed += "/goto " + std::to_string(room.room) + "\n";
    const Result walked = run(QUORBUILDER_EXE, {"zone.txt"}, typed + "quit\n");
    EXPECT_EQ(0, walked.status);
    // The search starts at this text, so nothing printed before it can pass for an answer to a
    // /goto.
    std::size_t from = walked.output.find("Entering World!");
    ASSERT_NE(std::string::npos, from) << walk.fixture;
    for (const ShownRoom& room : walk.rooms) {
      // Each /goto shows the room just after the prompt's line end.
      const std::string view = "\n" + viewOf(walk.zone, room) + "\n";
      // Searching from the end of the view before makes the order count: a view printed earlier
      // cannot stand in for a later one.
      const std::size_t at = walked.output.find(view, from);
      EXPECT_NE(std::string::npos, at) << walk.fixture << ", room " << room.room << ":\n"
                                       << view << "---\n"
                                       << walked.output.substr(from);
      // After a miss the position stays where it was, so the remaining rooms are still looked for.
      // Adding to npos would wrap round to a small offset and search old output again.
      if (at != std::string::npos) from = at + view.size();
    }
  }
}
