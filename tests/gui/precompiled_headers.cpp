// Nothing of its own: the target built from this file compiles the Qt headers the GUI tests share
// once, and every GUI test reuses them.
