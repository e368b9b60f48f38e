# Converts one spreadsheet into several formats with a single start of the office program (each start costs
# seconds): python3 convert_spreadsheet.py <soffice> <profile folder> <source> (<filter> <filter options> <target>)...
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException


def props(**values):
    out = []
    for name, value in values.items():
        p = PropertyValue()
        p.Name = name
        p.Value = value
        out.append(p)
    return tuple(out)


def main():
    soffice, profile, source = sys.argv[1:4]
    jobs = [sys.argv[i:i + 3] for i in range(4, len(sys.argv), 3)]
    pipe = "vanrik-convert-%d" % os.getpid()
    office = subprocess.Popen([soffice, "--headless", "--invisible", "--norestore", "--nologo",
                               "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                               "--accept=pipe,name=%s;urp;" % pipe])
    try:
        resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
        deadline = time.monotonic() + 180
        while True:
            try:
                context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except NoConnectException:
                if office.poll() is not None or time.monotonic() > deadline:
                    sys.exit("the office program did not start")
                time.sleep(0.1)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(source)), "_blank", 0,
                                                props(Hidden=True))
        for filter_name, options, target in jobs:
            document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(target)),
                                props(FilterName=filter_name, FilterOptions=options))
        document.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the program
    finally:
        try:
            office.wait(60)
        except subprocess.TimeoutExpired:
            office.kill()


main()
