# The layers of the module, kept by the build: a library declared with
# entrada_camada() may not include headers of the layers above it. Each of
# its sources is scanned at build time for #include lines naming a forbidden
# path (a prefix under src/, or a Qt Widgets header); one such line fails the
# build, naming the file, the line and the layer it reached into.
#
#   entrada_camada(alvo PROIBIDOS "forms/" "production/estacao/" ...)
set(ENTRADA_VERIFICAR_CAMADA ${CMAKE_CURRENT_LIST_DIR}/VerificarCamada.cmake)

function(entrada_camada alvo)
  cmake_parse_arguments(C "" "" "PROIBIDOS" ${ARGN})
  get_target_property(fontes ${alvo} SOURCES)
  get_target_property(pasta ${alvo} SOURCE_DIR)
  set(arquivos)
  foreach(f IN LISTS fontes)
    if(NOT IS_ABSOLUTE "${f}")
      set(f "${pasta}/${f}")
    endif()
    list(APPEND arquivos "${f}")
  endforeach()
  set(marca ${CMAKE_CURRENT_BINARY_DIR}/${alvo}.camada)
  string(REPLACE ";" "|" proibidos "${C_PROIBIDOS}")
  string(REPLACE ";" "|" lista "${arquivos}")
  add_custom_command(
    OUTPUT ${marca}
    COMMAND ${CMAKE_COMMAND} "-DARQUIVOS=${lista}" "-DPROIBIDOS=${proibidos}" -DALVO=${alvo} -DMARCA=${marca}
            -P ${ENTRADA_VERIFICAR_CAMADA}
    DEPENDS ${arquivos} ${ENTRADA_VERIFICAR_CAMADA}
    COMMENT "Checking the includes of ${alvo} against its layer"
    VERBATIM)
  add_custom_target(${alvo}_camada DEPENDS ${marca})
  add_dependencies(${alvo} ${alvo}_camada)
endfunction()
