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
    offerSearch(address);
  }
  // A single word the name service does not know was most likely meant as words to search
  // for: offer that search in one click.
  function offerSearch(address) {
    var offer = document.getElementById("search-offer");
    if (!offer) return;
    var word = "";
    try {
      var url = new URL(address);
      var plain = (url.protocol === "http:" || url.protocol === "https:") && !url.port &&
          url.pathname === "/" && !url.search && !url.username;
      if (plain && /^[a-z0-9_-]+$/i.test(url.hostname) && url.hostname !== "localhost")
        word = url.hostname;
    } catch (e) {
      // Not an address at all: nothing to offer.
    }
    offer.hidden = !word;
    document.getElementById("search-word").textContent = word;
    document.getElementById("search-link").setAttribute(
        "href", word ? "tic:do.websearch(" + word + ")" : "#");
  }
  show();
  // A second failure of the same kind only changes the part after "#", which does not
  // reload the page.
  window.addEventListener("hashchange", show);
})();
