// The browser opens an error page with the address that failed after the "#". Show it in
// the explanation as plain text: the address comes from outside and must never become
// markup on a page whose links drive the browser.
(function () {
  function show() {
    var slot = document.getElementById("failed-address");
    if (!slot) return;
    var href = String(window.location.href);
    var hash = href.indexOf("#");
    var address = hash < 0 ? "" : href.substring(hash + 1);
    try {
      address = decodeURI(address);
    } catch (e) {
      // A broken escape: show the address as it came.
    }
    slot.textContent = address || "this address";
  }
  show();
  // A second failure of the same kind only changes the part after "#", which does not
  // reload the page.
  window.addEventListener("hashchange", show);
})();
