# Puts Debian's ExifTool package into the resources folder, fetched from the apt sources that
# installed the rest. Run at build time:
#   cmake -D PACKAGE_FILE=<resources>/libimage-exiftool-perl.deb -D WORK_DIR=<dir> -P FetchExifToolPackage.cmake
# Without network or apt the build goes on: the help window then says the package is not included.
set(package libimage-exiftool-perl)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# The version the program runs, when it is installed.
execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
                RESULT_VARIABLE query_result OUTPUT_VARIABLE installed_version ERROR_QUIET)
set(request ${package})
if(query_result EQUAL 0 AND installed_version)
  set(request ${package}=${installed_version})
endif()

execute_process(COMMAND apt-get download ${request}
                WORKING_DIRECTORY ${WORK_DIR}
                TIMEOUT 120
                RESULT_VARIABLE download_result OUTPUT_QUIET ERROR_QUIET)
file(GLOB fetched ${WORK_DIR}/${package}_*.deb)
list(LENGTH fetched count)
if(download_result EQUAL 0 AND count EQUAL 1)
  file(COPY_FILE ${fetched} ${PACKAGE_FILE} ONLY_IF_DIFFERENT)
  message(STATUS "ExifTool package: ${PACKAGE_FILE}")
else()
  message(STATUS "ExifTool package not fetched (apt-get download ${request}: ${download_result}); "
                 "the help window will say it is not included")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
