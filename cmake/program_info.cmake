# The programs' fixed texts, in one place: CMake reads them for the packages and writes them
# into platform/program_info.h for the programs.
set(QUORBUILDER_PROGRAM_NAME quorbuilder)
set(QUORBUILDER_CHECKER_NAME zonecheck)
set(QUORBUILDER_IMPORTER_NAME zoneimport)
set(QUORBUILDER_PROGRAM_TITLE "QuorBuilder Emulator")
set(QUORBUILDER_ZONE_FILE_NAME zone.txt)
set(QUORBUILDER_VERSION 0.37a)
set(QUORBUILDER_LAST_UPDATE "30/05/02 16:04")
