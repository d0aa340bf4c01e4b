-- Production stops. A station writes its own stops (start, end, reason, operator) and
-- never deletes one: a standstill recorded stays recorded. The stop categories and their
-- reasons are the plant's catalogue: stations read it, kevra_admin keeps it.
revoke delete on kevra_pcp.controle_parada_producao from kevra_user;
revoke insert, update, delete on kevra_pcp.categoria_parada from kevra_user;
revoke insert, update, delete on kevra_pcp.categoria_parada_motivo from kevra_user;
grant insert, update, delete on kevra_pcp.categoria_parada to kevra_admin;
grant insert, update, delete on kevra_pcp.categoria_parada_motivo to kevra_admin;
