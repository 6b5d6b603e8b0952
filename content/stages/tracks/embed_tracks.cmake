# Writes OUT, a C++ source holding every track file as text: TrackFiles() lists them by name.
# FILES separates the track files by '|'.
string(REPLACE "|" ";" FILES "${FILES}")
set(body "")
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" text)
  string(APPEND body "        {\"${name}\", R\"apex_track(${text})apex_track\"},\n")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from content/stages/tracks/*.track by embed_tracks.cmake.
#include \"content/stages/stages.hpp\"

namespace content {

const std::vector<TrackFile>& TrackFiles() {
    static const std::vector<TrackFile> files = {
${body}    };
    return files;
}

}  // namespace content
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
