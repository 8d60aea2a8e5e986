# Run by the install: writes the desktop entry from its template with the launcher's full path and installs
# it. Set by the caller: HC_LAUNCHER, source, stage_root, destination.

# The desktop entry format's quoting of one Exec argument: quotes around a path with reserved
# characters, backslashes before the characters that stay special inside them, and, since the value
# is a desktop entry string, each backslash doubled once more; a per cent sign is doubled in any case.
if(HC_LAUNCHER MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" HC_LAUNCHER "${HC_LAUNCHER}")
  string(REPLACE "\\" "\\\\" HC_LAUNCHER "${HC_LAUNCHER}")
  set(HC_LAUNCHER "\"${HC_LAUNCHER}\"")
endif()
string(REPLACE "%" "%%" HC_LAUNCHER "${HC_LAUNCHER}")

string(RANDOM LENGTH 16 stage)
set(stage "${stage_root}/${stage}")
get_filename_component(name "${source}" NAME_WLE)
configure_file("${source}" "${stage}/${name}" @ONLY)
file(INSTALL "${stage}/${name}" DESTINATION "${destination}")
file(REMOVE_RECURSE "${stage}")
