-- Group role of the people who keep users' rights and the global settings. Roles are
-- cluster-wide, so it is created only when missing. Its members are also module users.
do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'kevra_admin') then
    begin
      create role kevra_admin nologin;
    exception when duplicate_object or unique_violation then
      null;  -- created meanwhile by another installation running at the same time
    end;
  end if;
end
$$;

grant kevra_user to kevra_admin;
grant insert, update, delete on kevra_rh.funcionario to kevra_admin;
grant insert, update, delete on kevra.config_kevra to kevra_admin;
