# Starts Orca as /usr/bin/orca does, but beside the Orcas of other test
# sessions: Orca refuses to start while any process of this user is named
# "orca", whatever its D-Bus session, X display or settings folder, and each
# of our sessions has all of those to itself.
import importlib.machinery
import importlib.util
import sys

loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
spec = importlib.util.spec_from_loader(loader.name, loader)
launcher = importlib.util.module_from_spec(spec)
loader.exec_module(launcher)
launcher.otherOrcas = lambda: []
sys.argv[0] = "/usr/bin/orca"
sys.exit(launcher.main())
