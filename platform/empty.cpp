// Keeps a library valid before its folders add their sources.
