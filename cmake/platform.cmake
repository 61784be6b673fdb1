# Platform code lives in *_win32.cpp / *_linux.cpp next to the interface it implements;
# ORLINDE_PLATFORM names the suffix this build takes.
if(WIN32)
  set(ORLINDE_PLATFORM win32)
else()
  set(ORLINDE_PLATFORM linux)
endif()
