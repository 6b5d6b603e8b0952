# Writes PAGE_DIR/sw.js from TEMPLATE with APEX_PAGE_STAMP, a digest of the page's program and
# data: cmake -DPAGE_DIR=... -DTEMPLATE=... -P web_stamp.cmake
set(digests "")
foreach(file apex-sprint.js apex-sprint.wasm apex-sprint.data)
  file(MD5 ${PAGE_DIR}/${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(MD5 stamp "${digests}")
string(SUBSTRING ${stamp} 0 12 APEX_PAGE_STAMP)
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
