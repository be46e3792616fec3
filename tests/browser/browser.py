"""Headless Chromium through Selenium for the tests and timings of the catalogue page.

Chromium is found on the path (chromium, chromium-browser) or named by CATALOX_CHROMIUM, its
WebDriver likewise (chromedriver, or CATALOX_CHROMEDRIVER). Each browser gets a fresh
profile and talks to no network: the page under test is a local file.
"""
import os
import shutil
import tempfile

SKIP = 77  # the status by which CTest tells a skipped test


def missing():
    """Why the browser cannot run here, or None when it can."""
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "Selenium is not installed for this python (Debian's python3-selenium)"
    if not chromium_path():
        return "no Chromium on the path and no CATALOX_CHROMIUM (Debian's chromium)"
    if not driver_path():
        return "no chromedriver on the path and no CATALOX_CHROMEDRIVER (Debian's chromium-driver)"
    return None


def chromium_path():
    return os.environ.get("CATALOX_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")


def driver_path():
    return os.environ.get("CATALOX_CHROMEDRIVER") or shutil.which("chromedriver")


class Browser:
    """One headless Chromium; `scripts` False starts it with JavaScript off. With
    `prompts_stay`, an alert a page raises stays open for the test to find."""

    def __init__(self, scripts=True, prompts_stay=False):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.profile = tempfile.mkdtemp(prefix="catalox-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium_path()
        for argument in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--user-data-dir=" + self.profile, "--window-size=1280,900",
                         # A container's /dev/shm is often too small for Chromium's shared memory.
                         "--disable-dev-shm-usage"):
            options.add_argument(argument)
        # Chromium refuses to start as root with its sandbox on.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        if prompts_stay:
            options.set_capability("unhandledPromptBehavior", "ignore")
        if not scripts:
            options.add_experimental_option("prefs", {"profile.managed_default_content_settings.javascript": 2})
        self.driver = webdriver.Chrome(service=Service(driver_path()), options=options)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def viewport(self, width, height):
        """A screen of that size; under 600 px wide it is a phone's, which reads the page's
        viewport setting."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})

    def scheme(self, dark):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})

    def open(self, path, fragment=""):
        self.driver.get("file://" + os.path.abspath(path) + fragment)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def screenshot(self, path, full=True):
        """The page as a PNG; with `full`, all of it, not only the screen."""
        import base64
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": full})
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))
