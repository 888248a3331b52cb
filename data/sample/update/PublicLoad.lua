-- The common script of the hot update's archive: the update stage runs it
-- before the server list and hands its loader the game id.
ServerlistUISet = {}

function ServerlistUISet.LoadMain(gameId)
  ServerlistUISet.gameId = gameId
end
