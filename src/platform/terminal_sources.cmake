# The terminal front end (ncursesw), linked into the program only.
