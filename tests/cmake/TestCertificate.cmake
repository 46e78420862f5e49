# cupzoo_test_certificates(TARGET NAMES name... FOR what): for each name a
# self-signed certificate for localhost (127.0.0.1 too) and its key, made in
# the current binary folder as <name>-cert.pem and <name>-key.pem by the custom
# target TARGET. The loopback HTTPS tests serve and trust them.
function(cupzoo_test_certificates target)
  cmake_parse_arguments(C "" "FOR" "NAMES" ${ARGN})
  find_program(OPENSSL_PROGRAM openssl REQUIRED)
  set(files)
  foreach(name ${C_NAMES})
    set(cert ${CMAKE_CURRENT_BINARY_DIR}/${name}-cert.pem)
    set(key ${CMAKE_CURRENT_BINARY_DIR}/${name}-key.pem)
    add_custom_command(
      OUTPUT ${cert} ${key}
      COMMAND ${OPENSSL_PROGRAM} req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1
              -nodes -days 3650 -subj /CN=localhost
              -addext subjectAltName=DNS:localhost,IP:127.0.0.1
              -keyout ${key} -out ${cert}
      COMMENT "Making the ${name} certificate for ${C_FOR}"
      VERBATIM)
    list(APPEND files ${cert} ${key})
  endforeach()
  add_custom_target(${target} DEPENDS ${files})
endfunction()
