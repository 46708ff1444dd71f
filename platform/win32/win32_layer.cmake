# The Windows window host and the program's Windows start: the Windows API alone
# (GDI to draw, waveOut to sound); screenshots go through the same libpng as the
# headless shots.
vq_layer(vqwin32 FOLDERS platform/win32 USES vqwindow)
target_compile_definitions(vqwin32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(vqwin32 PRIVATE gdi32 user32 winmm shell32 ole32)
