# Run by `cmake --install`: writes a program's menu entry with the full path of its launcher,
# which is known only now (`--prefix` may differ from the configured prefix).
# Set by the caller: COLLECTION_PROGRAM, COLLECTION_ENTRY_SOURCE, COLLECTION_ENTRY_NAME,
# COLLECTION_BINDIR, COLLECTION_DATADIR (as GNUInstallDirs gave them, relative or absolute).

function(_collection_under_prefix out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

_collection_under_prefix(_bindir "${COLLECTION_BINDIR}")
_collection_under_prefix(_datadir "${COLLECTION_DATADIR}")
set(_launcher "${_bindir}/${COLLECTION_PROGRAM}")

# Desktop entry strings escape a backslash as \\; Exec also quotes a path holding anything beyond
# plain characters, escaping " ` $ and \ inside the quotes; a literal % is always %%.
string(REPLACE "\\" "\\\\" TRYEXEC "${_launcher}")
if(_launcher MATCHES "^[A-Za-z0-9/._+-]+$")
  set(EXEC "${_launcher}")
else()
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" _quoted "${_launcher}")
  string(REPLACE "\\" "\\\\" _quoted "${_quoted}")
  string(REPLACE "%" "%%" _quoted "${_quoted}")
  set(EXEC "\"${_quoted}\"")
endif()

set(_entry "$ENV{DESTDIR}${_datadir}/applications/${COLLECTION_ENTRY_NAME}")
message(STATUS "Installing: ${_entry}")
configure_file("${COLLECTION_ENTRY_SOURCE}" "${_entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_entry}")
