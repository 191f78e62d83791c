# Makes the release package: a zip of the installer, the program, the media control and the
# Windows users' README, with a SHA256SUMS file beside it. Run with cmake -P and
#   -DSETUP_EXE= -DQOVIX_EXE= -DMCI_OCX= -DREADME= -DOUT_DIR= -DPACKAGE_NAME=
foreach(var SETUP_EXE QOVIX_EXE MCI_OCX README OUT_DIR PACKAGE_NAME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ReleasePackage.cmake needs -D${var}=")
  endif()
endforeach()

set(stage ${OUT_DIR}/stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(COPY_FILE ${SETUP_EXE} ${stage}/Qovixsetup.exe)
file(COPY_FILE ${QOVIX_EXE} ${stage}/Qovix.exe)
file(COPY_FILE ${MCI_OCX} ${stage}/MCI32.OCX)
# Windows users read it in Notepad: CRLF line ends.
file(READ ${README} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${stage}/README.txt "${text}")

set(zip ${OUT_DIR}/${PACKAGE_NAME}.zip)
file(REMOVE ${zip})
# The same inputs give the same zip: a fixed time on every entry.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip "--mtime=2026-12-13 00:00:00 UTC"
          Qovixsetup.exe Qovix.exe MCI32.OCX README.txt
  WORKING_DIRECTORY ${stage}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot write ${zip}")
endif()
file(REMOVE_RECURSE ${stage})

# The format of sha256sum, so that `sha256sum -c SHA256SUMS` checks it.
file(SHA256 ${zip} sum)
file(WRITE ${OUT_DIR}/SHA256SUMS "${sum}  ${PACKAGE_NAME}.zip\n")
message(STATUS "release package: ${zip}")
