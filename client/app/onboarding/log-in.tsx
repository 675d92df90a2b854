import { LogInScreen } from '../../accounts/LogInScreen';

export default LogInScreen;
