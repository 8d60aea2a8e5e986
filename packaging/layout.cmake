# Where an installed HueCracker lives, relative to the install prefix, in the folders Debian gives games:
# the command a person types in games/, the real programs in lib/games/huecracker/ (the game starts its
# help viewer from its own folder), and the files the game reads in share/games/huecracker/.
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_DATADIR must be relative to the prefix, not ${CMAKE_INSTALL_DATADIR}")
endif()
set(HC_GAMES_DIR games)
# The name of the desktop entry and the AppStream id, which must match, and which the program gives the
# window system for its windows: the reverse of the project's home page, quillfernstudio.org.
set(HC_APP_ID org.quillfernstudio.HueCracker)
# The help viewer's own desktop entry, hidden from menus, which names its windows for docks and task bars.
set(HC_HELP_APP_ID ${HC_APP_ID}.Help)
set(HC_PROGRAM_DIR lib/games/huecracker)
# The sizes of the icon theme's icons, besides the scalable one.
set(HC_ICON_SIZES 16 22 24 32 48 64 128 256)
set(HC_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/huecracker)

# The programs find each other and the data by these paths from their own folders, so an installed tree
# works under any prefix (cmake --install --prefix, a package, a staging folder).
file(RELATIVE_PATH HC_GAMES_TO_PROGRAM /prefix/${HC_GAMES_DIR} /prefix/${HC_PROGRAM_DIR})
file(RELATIVE_PATH HC_GAMES_TO_DATA /prefix/${HC_GAMES_DIR} /prefix/${HC_DATA_DIR})
file(RELATIVE_PATH HC_PROGRAM_TO_DATA /prefix/${HC_PROGRAM_DIR} /prefix/${HC_DATA_DIR})
