# Installs the build into WORK/first, moves the tree to WORK/moved and plays the moved copy, which has
# only its own content to go by (--content is not given).
#   cmake -DBUILD= -DWORK= -DVERSION= -DAPP_ID= -DSCRIPT= -P installed_game.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/first)
file(RENAME ${WORK}/first ${WORK}/moved)
set(root ${WORK}/moved)
set(game ${root}/bin/pomrit)

foreach(file bin/pomrit share/pomrit/game.json share/applications/${APP_ID}.desktop
             share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/48x48/apps/${APP_ID}.png
             share/icons/hicolor/256x256/apps/${APP_ID}.png share/man/man6/pomrit.6.gz
             share/doc/pomrit/copyright share/doc/pomrit/changelog.gz)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

run("pomrit --version" ${game} --version)
if(NOT out MATCHES "^pomrit ${VERSION}( \\(commit [0-9a-f]+(-dirty)?\\))?\n$")
  message(FATAL_ERROR "pomrit --version printed '${out}'")
endif()
run("stage one" ${game} --headless --script ${SCRIPT} --data-dir ${WORK}/data)
run("--screenshot" ${game} --screenshot TitleScene ${WORK}/title.png)
if(NOT EXISTS ${WORK}/title.png)
  message(FATAL_ERROR "--screenshot wrote no picture")
endif()

# --content still wins over the installed content: a folder with none is refused by name.
execute_process(COMMAND ${game} --content ${WORK}/no-content --screenshot TitleScene ${WORK}/none.png
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(status EQUAL 0 OR NOT err MATCHES "no-content")
  message(FATAL_ERROR "--content ${WORK}/no-content was not the content read (${status}): ${err}")
endif()

# Debian's validators, where they are installed (scripts/packages.txt has them).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  run("desktop-file-validate" ${DESKTOP_FILE_VALIDATE} ${root}/share/applications/${APP_ID}.desktop)
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  run("appstreamcli validate" ${APPSTREAMCLI} validate --no-net ${root}/share/metainfo/${APP_ID}.metainfo.xml)
endif()
file(REMOVE_RECURSE ${WORK})
