# `make package`: a Debian package of the installed files (cmake/Install.cmake)
# under /usr, its dependencies taken from the programs by dpkg-shlibdeps and
# named where no library tells: the Japanese font, Qt's own translations and
# Qt's platform plugins.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik-control)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Set up Tarvik USB data loggers, download, view and print their records")
# The summary above is the synopsis; CPack puts it before these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tarvik Control operates the Tarvik family of small battery-powered USB data
loggers (voltage, current, temperature and humidity with dew point, type K
thermocouple): it sets a logger up, starts or reserves a recording,
downloads its memory and measures in real time. Data sets show as stacked
graphs and lists and are saved as CSV files and printed. tarvik-cli does
every logger job from a shell.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarvik Control developers <tarvik-control@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/postinst ${PROJECT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
