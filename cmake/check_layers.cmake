# Checks the quoted includes of one library's files against the folder order (cmake -P):
#   cmake -DLAYER=<folder> -DHOME=<folder> -DMODULES=<order> -DFILE_LIST=<file> [-DSTAMP=<file>]
#         -P check_layers.cmake
# LAYER is the library's place in MODULES (its folder unless it says otherwise), HOME its folder,
# MODULES the folders bottom-up separated by '|', FILE_LIST a file naming one source per line.
# A file may include its own folder and the folders below its layer, and no folder's detail/
# headers but its own. Anything else stops the build, naming the file, the line and the rule.
string(REPLACE "|" ";" modules "${MODULES}")
list(FIND modules "${LAYER}" layerIndex)
if(layerIndex LESS 0)
  message(FATAL_ERROR "layers: ${LAYER} is not in the folder order (APEX_MODULES)")
endif()

# The folder an include path belongs to: the longest folder of the order it starts with.
function(module_of path out)
  set(best "")
  foreach(module IN LISTS modules)
    string(FIND "${path}/" "${module}/" at)
    string(LENGTH "${module}" length)
    string(LENGTH "${best}" bestLength)
    if(at EQUAL 0 AND length GREATER bestLength)
      set(best "${module}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

file(STRINGS "${FILE_LIST}" files)
set(problems "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    module_of("${included}" target)
    if(target STREQUAL "" OR target STREQUAL HOME)
      continue()
    endif()
    list(FIND modules "${target}" targetIndex)
    if(targetIndex GREATER_EQUAL layerIndex)
      string(APPEND problems "\n  ${file}: includes \"${included}\": ${target}/ is not below "
                             "${LAYER}/ in the folder order (APEX_MODULES); dependencies point down")
    elseif(included MATCHES "/detail/")
      string(APPEND problems "\n  ${file}: includes \"${included}\": the detail/ headers of "
                             "${target}/ are private to it")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "layers: ${LAYER} reaches where it may not:${problems}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
