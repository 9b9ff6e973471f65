// Counts its loads in local storage: 1 on every start where nothing is kept.
B.main(function () {
    var count = Number(localStorage.getItem("floor-loads") || 0) + 1;
    localStorage.setItem("floor-loads", String(count));
    B.result("loads", count);
});
