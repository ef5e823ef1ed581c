# Settings of the build. Their defaults point at the local companion service; a deployment
# overrides them on the cmake command line. Nothing here is a real credential.
set(VARN_SERVICE_URL "http://127.0.0.1:8080/" CACHE STRING "Base URL of the schedule service, ending with /")
set(VARN_SERVICE_USER "varn" CACHE STRING "User name of the service's HTTP Basic authentication")
set(VARN_SERVICE_PASSWORD "varn-local" CACHE STRING "Password of the service's HTTP Basic authentication")
set(VARN_SUPPORT_EMAIL "support@varn.example" CACHE STRING "Support address shown when there is no schedule")
set(VARN_CIPHER_ALPHABET "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="
    CACHE STRING "The 65 characters of the payload cipher, in the order the service shares")

string(LENGTH "${VARN_CIPHER_ALPHABET}" _varn_alphabet_length)
if(NOT _varn_alphabet_length EQUAL 65)
  message(FATAL_ERROR "VARN_CIPHER_ALPHABET must hold exactly 65 characters")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/varn/build_settings.h @ONLY)
add_library(varn_build_settings INTERFACE)
target_include_directories(varn_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
