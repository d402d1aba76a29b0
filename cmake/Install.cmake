# What `cmake --install` (and `make install`) puts where, by the Freedesktop
# and Debian conventions: the programs, the udev rule, the desktop entry, the
# icons, the AppStream metainfo, the manual pages and the documentation.
include(GNUInstallDirs)
# Named after the package, not the project.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tarvik-control)

# udev reads rules from /usr/lib/udev/rules.d (the system's packages) and
# /etc/udev/rules.d (the administrator's), never from another prefix: the
# folder follows the prefix the files are installed under (the package's is
# /usr), unless TARVIK_UDEV_RULES_DIR names one.
set(TARVIK_UDEV_RULES_DIR "" CACHE PATH "Where the logger's udev rule goes (empty: by the prefix)")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(metainfo_id com.tarvik.TarvikControl)

install(TARGETS tarvik-control tarvik-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  set(rules_dir \"${TARVIK_UDEV_RULES_DIR}\")
  if(NOT rules_dir AND CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(rules_dir /usr/lib/udev/rules.d)
  elseif(NOT rules_dir)
    set(rules_dir /etc/udev/rules.d)
  endif()
  file(INSTALL DESTINATION \"\${rules_dir}\" TYPE FILE
       FILES \"${PROJECT_SOURCE_DIR}/tools/udev/70-tarvik-logger.rules\")
")
install(FILES ${packaging}/tarvik-control.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/icons/tarvik-control.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${packaging}/icons/tarvik-control-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tarvik-control.png)
endforeach()
configure_file(${packaging}/${metainfo_id}.metainfo.xml
               ${CMAKE_BINARY_DIR}/${metainfo_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${metainfo_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Manual pages and the change log compressed, as Debian keeps them.
set(compressed ${CMAKE_BINARY_DIR}/compressed)
file(MAKE_DIRECTORY ${compressed})
foreach(source docs/tarvik-control.1 docs/tarvik-cli.1 packaging/changelog)
  get_filename_component(name ${source} NAME)
  execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/${source}
                  OUTPUT_FILE ${compressed}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
endforeach()
install(FILES ${compressed}/tarvik-control.1.gz ${compressed}/tarvik-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${packaging}/copyright ${compressed}/changelog.gz
        DESTINATION ${doc_dir})
