# Starts Orca as /usr/bin/orca does, but beside the Orcas of other test
# sessions: Orca refuses to start while any process of this user is named
# "orca", whatever its D-Bus session, X display or settings folder, and each
# of our sessions has all of those to itself.
import importlib.machinery
import sys
import types

launcher = types.ModuleType("orca_launcher")
launcher.__file__ = "/usr/bin/orca"
importlib.machinery.SourceFileLoader(launcher.__name__, launcher.__file__).exec_module(launcher)
launcher.otherOrcas = lambda: []
sys.argv[0] = "/usr/bin/orca"
sys.exit(launcher.main())
