# Run by cpack on the packages it made. The members of a package's ar archive
# take their modes from the files cpack wrote, so from the umask; they are set
# to 0644 here, in place, as dpkg-deb writes them. A member's 60-byte header
# holds its mode at byte 40 and its size at byte 48; data is padded to even.
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/ar-mode "100644  ")
foreach(deb ${CPACK_PACKAGE_FILES})
  file(SIZE ${deb} end)
  set(at 8)  # after "!<arch>\n"
  while(at LESS end)
    file(READ ${deb} header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    math(EXPR mode_at "${at} + 40")
    execute_process(COMMAND dd if=${CPACK_TOPLEVEL_DIRECTORY}/ar-mode of=${deb}
      bs=1 seek=${mode_at} conv=notrunc status=none COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
