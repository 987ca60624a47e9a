# Installing ZELT like other Linux software, and its Debian package.
#
#   <prefix>/lib/zelt/            the program folder (/opt/zelt when the prefix is /opt)
#   <prefix>/bin/zelt, zelt-calc, zelt-select  launchers
#   <prefix>/share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml
#   <prefix>/share/icons/hicolor/{scalable,NxN}/apps/<id>.{svg,png}
#   <prefix>/share/man/man1/zelt.1.gz, zelt-calc.1.gz, zelt-select.1.gz
#
# The program folder is installed with its files as built, never with what a run from the
# build folder changed there (settings, remembered units, the catalogue, an update in progress),
# and carries the marker that sends each user's own files to that user's folders.

include(GNUInstallDirs)

set(ZELT_APP_ID "org.zelt.zelt" CACHE STRING
    "Application id: the name of the desktop entry, the icon and the AppStream component")
target_compile_definitions(ZELT PRIVATE ZELT_APP_ID="${ZELT_APP_ID}")
if(CMAKE_INSTALL_PREFIX MATCHES "^/opt/?$")
  set(zelt_default_program_dir "zelt")
else()
  set(zelt_default_program_dir "lib/zelt")
endif()
set(ZELT_INSTALL_PROGRAM_DIR "${zelt_default_program_dir}" CACHE STRING
    "The program folder, relative to the installation prefix")

set(zelt_stage "${CMAKE_BINARY_DIR}/install")
file(MAKE_DIRECTORY "${zelt_stage}")
# The marker of a copy installed for all users (kInstalledMarker of src/app/UUserFiles.h).
file(WRITE "${zelt_stage}/INSTALLED"
     "This copy of ZELT is installed for all users of the computer. Each user's settings and\n"
     "files go to that user's own folders (~/.config/ZELT, ~/.local/share/ZELT); the files\n"
     "here stay as installed.\n")

# The program folder.
install(TARGETS ZELT zelt-calc zelt-select RUNTIME DESTINATION "${ZELT_INSTALL_PROGRAM_DIR}")
# The parts loaded when first used, beside the program (shell/ULazyParts.h).
install(TARGETS zelt-update zelt-print zelt-chart LIBRARY DESTINATION "${ZELT_INSTALL_PROGRAM_DIR}")
install(DIRECTORY "${ZELT_PROGRAM_DIR}/Language" "${ZELT_PROGRAM_DIR}/Img"
                  "${ZELT_PROGRAM_DIR}/HELP"
        DESTINATION "${ZELT_INSTALL_PROGRAM_DIR}"
        REGEX "\\.[A-Za-z0-9]{6}$" EXCLUDE)  # a write cut off before its rename
install(FILES "${zelt_stage}/System.ini" "${zelt_stage}/INSTALLED"
        DESTINATION "${ZELT_INSTALL_PROGRAM_DIR}")
install(FILES "${zelt_stage}/ZELTDB.mdb" DESTINATION "${ZELT_INSTALL_PROGRAM_DIR}/Data")

# Launchers: the program finds its folder from the executable's real path.
file(RELATIVE_PATH zelt_bin_to_program "/${CMAKE_INSTALL_BINDIR}" "/${ZELT_INSTALL_PROGRAM_DIR}")
foreach(launcher "zelt:ZELT" "zelt-calc:zelt-calc" "zelt-select:zelt-select")
  string(REPLACE ":" ";" fields "${launcher}")
  list(GET fields 0 command)
  list(GET fields 1 executable)
  file(CONFIGURE OUTPUT "${zelt_stage}/bin/${command}" CONTENT "#!/bin/sh
# Starts ${executable} from the ZELT program folder.
exec \"$(dirname \"$(readlink -f \"$0\")\")/${zelt_bin_to_program}/${executable}\" \"$@\"
" @ONLY)
  install(PROGRAMS "${zelt_stage}/bin/${command}" DESTINATION "${CMAKE_INSTALL_BINDIR}")
endforeach()

# Desktop entry, AppStream metadata and icons.
if(ZELT_HOMEPAGE)
  set(ZELT_METAINFO_URL "  <url type=\"homepage\">${ZELT_HOMEPAGE}</url>\n")
else()
  set(ZELT_METAINFO_URL "")
endif()
set(zelt_desktop_dir "${PROJECT_SOURCE_DIR}/data/desktop")
configure_file("${zelt_desktop_dir}/zelt.desktop.in" "${zelt_stage}/${ZELT_APP_ID}.desktop" @ONLY)
configure_file("${zelt_desktop_dir}/zelt.metainfo.xml.in"
               "${zelt_stage}/${ZELT_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${zelt_stage}/${ZELT_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${zelt_stage}/${ZELT_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${zelt_desktop_dir}/zelt.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${ZELT_APP_ID}.svg")
set(zelt_icon_outputs)
foreach(size 16 24 32 48 64 128 256)
  set(icon "${zelt_stage}/icons/${size}x${size}/${ZELT_APP_ID}.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${zelt_stage}/icons/${size}x${size}"
    COMMAND mkpicture "${zelt_desktop_dir}/zelt.svg" "${icon}" ${size} ${size}
    DEPENDS mkpicture "${zelt_desktop_dir}/zelt.svg"
    VERBATIM)
  list(APPEND zelt_icon_outputs "${icon}")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${zelt_icon_outputs})

# Manual pages, compressed as the system keeps them; the program's page is that of "zelt".
set(zelt_man_outputs)
foreach(page "ZELT:zelt" "zelt-calc:zelt-calc" "zelt-select:zelt-select")
  string(REPLACE ":" ";" fields "${page}")
  list(GET fields 0 target)
  list(GET fields 1 command)
  set(compressed "${zelt_stage}/man/${command}.1.gz")
  add_custom_command(OUTPUT "${compressed}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${zelt_stage}/man"
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh "${ZELT_PROGRAM_DIR}/man/man1/${target}.1"
            "${compressed}"
    DEPENDS ${target}_man
    VERBATIM)
  list(APPEND zelt_man_outputs "${compressed}")
  install(FILES "${compressed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()
add_custom_target(installed_man_pages ALL DEPENDS ${zelt_man_outputs})

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zelt")
set(CPACK_PACKAGE_VENDOR "The ZELT developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "selection and calculation of vacuum pick-up systems")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "ZELT selects suction pads, tubes, ejectors or vacuum units and valves from its catalogue\n"
    "for a vacuum pick-up job, and calculates how a given vacuum circuit behaves: maximum\n"
    "vacuum, response time, vacuum-break time, lifting safety factor and air consumption.\n"
    "zelt-calc runs the same calculation on a record file from the command line, and\n"
    "zelt-select runs a record's selection again or lists every alternative of its job.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The ZELT developers")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's display plugins, its SVG picture reader (the skin's pictures at sizes not rendered at
# build time) and the fonts of the ten languages are not libraries of the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-noto-core")
# Qt's own translations put the file and print dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/packages")
include(CPack)
